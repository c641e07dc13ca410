// A user who does anything at any moment, with a meter and a link that do the same. To try more seeds:
//
//     AMPELLO_SEEDS=200 ./test -R RandomUser

#include "engine/base/Platform.h"
#include "host/app/Window.h"
#include "screens/tabs/TabScreen.h"
#include "tests/rig/AppRig.h"
#include "tests/rig/SampleFiles.h"

#include <random>

using namespace engine;

namespace {

constexpr int STEPS = 2000;

// Unset, the variable gives 4, so seeds 1 to 4 run; set to 200, it gives seeds 1 to 200.
int seedCount() {
    const char* count = std::getenv("AMPELLO_SEEDS");
    return count ? toInt(count) : 4;
}

// The seed is the test's parameter and feeds the one generator behind below(), pick() and the
// choice of deed. A failing seed can therefore be run again, but an extra draw anywhere shifts the
// choices after it, and old seeds then play out differently.
class RandomUser : public testing::TestWithParam<int> {
protected:
    RandomUser() {
        // The real desktop must not be asked to open anything.
        const auto ignore = [](const std::string&, const std::string&, const std::string&) {};
        _desktop.define("openExcel", ignore);
        _desktop.define("openOtherApps", ignore);
        _desktop.define("openMapApp", [](const std::string&) { return true; });
        app.writeFile(app.dataPath("5810", "trend.csv"), currentTrendFile("5810", 30));
        app.writeFile(app.dataPath("5812", "noise.bin"), noise());
    }

    void act() {
        struct Deed {
            double weight;
            std::function<void()> carryOut;
        };
        // Weights count against their sum, 94.5: a tap on a widget comes about 42 times in 100, a
        // dropped link about once in 190. A new deed makes the others rarer.
        const Deed deeds[] = {
            {40, [this] { tapAWidget(); }},
            {4, [this] { tap(anyPoint()); }},
            {3, [this] { app.drag(anyPoint(), anyPoint(), 0.05); }},
            {2, [this] { app.press(anyPoint()); }},
            {2, [this] { app.release(anyPoint()); }},
            {2, [this] { app.turnWheel(anyPoint(), float(below(11) - 5)); }},
            {6, [this] { typeSomething(); }},
            {2, [this] { resize(); }},
            {1, [this] { app.suspend(); }},
            {4, [this] { app.resume(); }},
            {3, [this] { app.bluetooth().turnDials(simulator::Function(below(6))); }},
            {2, [this] { anyMeter().setWiring(simulator::Wiring(below(5))); }},
            {2,
             [this] {
                 // Besides texts without a digit there are an empty one, a negative zero and 1e40,
                 // which is beyond the range of a float.
                 anyMeter().hold(simulator::Quantity(below(14)), pick({"OL", "Lo", "----", "", "1e40", "-0"}));
             }},
            {1,
             [this] {
                 anyMeter().ignore(pick({"B2", "B5", "BA", "1"}));
             }},
            {3, [this] { recover(); }},
            {0.5, [this] { app.bluetooth().dropLink(); }},
            {2, [this] { anyMeter().inject(noise()); }},
            {15, [this] { app.wait(below(30) / 10.0); }},
        };
        std::vector<double> weights;
        std::ranges::transform(deeds, std::back_inserter(weights), &Deed::weight);
        deeds[std::discrete_distribution<>(weights.begin(), weights.end())(_random)].carryOut();
        // Often no frame comes between two deeds.
        if (below(4) > 0)
            app.frame(below(20) / 100.0);
    }

    /// Backs out of whatever is on show, by what it offers.
    bool reachTabScreen() {
        // An earlier deed may have left the app suspended or a meter held, so both are dealt with
        // before the search for a way out.
        app.resume();
        recover();
        for (int attempt = 0; attempt < 30; ++attempt) {
            // A second layer is a dialog above the scene. A TabScreen underneath one does not
            // count as reached.
            const bool hasDialog = director().getLayers().size() > 1;
            if (app.has<btframework::TabScreen>() && !hasDialog)
                return true;
            // A round takes one way out: a button or Back if there is one, else, with a dialog up,
            // a tap near the corner of the screen. With neither, it waits and looks again, for 30
            // rounds at most.
            if (Node* exit = findExit(hasDialog))
                app.tap(exit);
            else if (hasDialog)
                app.tapAt(director().getVisibleRect().at({0.02, 0.02}));
            app.wait(1);
        }
        return false;
    }

    // Seeds divisible by 3 run in Japanese; of the default four that is seed 3.
    AppRig app{{.language = GetParam() % 3 ? "en" : "ja", .window = {270, 480}}};

private:
    // Gives 0 to limit - 1. The limit must be at least 1, which is why tapAWidget() checks for an
    // empty list first.
    int below(int limit) { return std::uniform_int_distribution(0, limit - 1)(_random); }
    const char* pick(std::initializer_list<const char*> texts) { return texts.begin()[below(int(texts.size()))]; }
    simulator::Meter& anyMeter() { return app.bluetooth().meter(pick({"5810", "5812"})); }
    Vec2 anyPoint() { return director().getVisibleRect().at({below(1000) / 1000.0f, below(1000) / 1000.0f}); }

    std::string noise() {
        std::string bytes;
        for (int pieces = below(12); pieces > 0; --pieces) {
            // A third of the pieces are a single byte of any value, NUL included; the rest are
            // scraps in the form of a meter's lines.
            bytes += below(3) == 0
                         ? std::string(1, char(below(256)))
                         : pick({"\x02", "\x03", "\r\n", ",", "ZAN5810BT,", "ZAN5812BT,", "DATA,", "START,", "ACA,",
                                 "WATT,", "HARM,", "WAVE,", "MAX-MIN,", "3P4W-UNB,", "9e99", "00AB3,0,9"});
        }
        return bytes;
    }

    void tap(Vec2 point) {
        app.press(point);
        app.release(point);
    }

    /// Mostly not back, or it would never get far.
    void tapAWidget() {
        std::vector<Widget*> widgets = app.findAll<Widget>();
        const bool avoidsBack = below(4) > 0;
        // Drops what a finger could not reach: widgets under a dialog, and those whose centre,
        // where the tap goes, is off the screen.
        std::erase_if(widgets, [&](Widget* widget) {
            return !isInFront(*widget) || (avoidsBack && widget->getTag() == btframework::TAG_BACK) ||
                   !director().getVisibleRect().contains(widget->getBoundsInScene().center());
        });
        if (!widgets.empty())
            tap(widgets[below(int(widgets.size()))]->getBoundsInScene().center());
    }

    void typeSomething() {
        if (app.isEditing())
            app.type(pick({"1", "-2.5", "99999999", "../x", "盤,\"", " ", "%s%n", "\n", "."}));
    }

    void resize() {
        app.window().resize(240 + below(300), 240 + below(300));
        // The cast is unchecked and holds as long as the rig's window is a host::Window.
        static_cast<host::Window&>(app.window()).reportSize();
    }

    void recover() {
        for (const char* model : {"5810", "5812"}) {
            app.bluetooth().meter(model).behave();
            app.bluetooth().meter(model).release();
        }
    }

    Node* findExit(bool inDialog) const {
        // The order is the preference: with both "no" and "ok" on show, "no" is tapped. Texts are
        // compared after localisation, so the same keys serve both languages.
        for (const char* key : {"msgbox.no", "msgbox.cancel", "msgbox.ok", "modalmenu.close", "scene.cancel"}) {
            for (Label* label : app.findAll<Label>()) {
                if (label->getString() == localized(key) && isInFront(*label))
                    return label;
            }
        }
        const std::vector<Widget*> widgets = app.findAll<Widget>();
        // Back is found by its tag and not checked for being in front, so it is offered only when
        // no dialog is up.
        const auto back = std::ranges::find(widgets, btframework::TAG_BACK, &Node::getTag);
        return inDialog || back == widgets.end() ? nullptr : *back;
    }

    static bool isInFront(const Node& node) {
        // Climbs to the nearest overlay or else to the root, and compares that with the last of
        // the director's layers.
        const Node* layer = &node;
        while (layer->getParent() && !layer->isOverlay())
            layer = layer->getParent();
        return layer == director().getLayers().back();
    }

    std::mt19937 _random{unsigned(GetParam())};
    platform::Class _desktop{"app/ampello/NativeInterface"};
};

} // namespace

TEST_P(RandomUser, NeverCrashesAndCanAlwaysGetBackToATab) {
    for (int step = 1; step <= STEPS; ++step) {
        act();
        if (step % 500 == 0) {
            ASSERT_TRUE(reachTabScreen()) << "after step " << step << ": " << testing::PrintToString(app.texts());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seed, RandomUser, testing::Range(1, seedCount() + 1), testing::PrintToStringParamName());
