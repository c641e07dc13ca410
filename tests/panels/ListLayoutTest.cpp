// Where the value lists put their rows and texts, on every kind of list, in both orientations and two sizes of window.

#include "panels/common/ValueList.h"
#include "screens/common/Bands.h"
#include "tests/panels/PanelRig.h"

using namespace engine;

namespace {

/// How far a text keeps from the window's edges and from the end of its column.
constexpr float CLEARANCE = 4;
/// For sums of floats.
constexpr float SLACK = 0.01f;

std::string describe(const Rect& rect) {
    return format("(%.1f, %.1f) %.1f x %.1f", rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

bool overlap(const Rect& a, const Rect& b) {
    const auto apart = [](float lowA, float highA, float lowB, float highB) {
        return highA <= lowB + SLACK || highB <= lowA + SLACK;
    };
    return !apart(a.origin.x, a.farCorner().x, b.origin.x, b.farCorner().x) &&
           !apart(a.origin.y, a.farCorner().y, b.origin.y, b.farCorner().y);
}

/// The displays of the charts, and the tab bar.
std::vector<Rect> coversOf(const AppRig& app) {
    std::vector<Rect> covers;
    for (const Sprite* sprite : app.findAll<Sprite>()) {
        if (sprite->getPictureName() == "display.png")
            covers.push_back(sprite->getBoundsInScene());
    }
    for (const LayerColor* layer : app.findAll<LayerColor>()) {
        if (layer->getColor() == btframework::MEASURING_COLORS.footer)
            covers.push_back(layer->getBoundsInScene());
    }
    return covers;
}

/// Where each column of the row begins: at the left end of each of its titles, or else of the row.
std::vector<float> columnStarts(const Node& row) {
    std::vector<float> starts;
    for (const Ptr<Node>& child : row.getChildren()) {
        if (dynamic_cast<const Label*>(child.get()) && child->getTag() == 0)
            starts.push_back(child->getBoundsInScene().origin.x);
    }
    std::ranges::sort(starts);
    if (starts.size() < 2)
        starts = {row.getBoundsInScene().origin.x};
    return starts;
}

float columnEndOf(float textLeft, const std::vector<float>& starts, float rowEnd) {
    const auto next = std::ranges::upper_bound(starts, textLeft + SLACK);
    return next == starts.end() ? rowEnd : *next;
}

void expectRowsWhole(const ValueList& list, const std::string& when, std::vector<std::string>& faults) {
    const Rect area = list.getBoundsInScene();
    for (const Node* row : list.getChildrenInSight()) {
        const Rect box = row->getBoundsInScene();
        if (box.origin.y < area.origin.y - SLACK || box.farCorner().y > area.farCorner().y + SLACK)
            faults.push_back("a row " + when + " is cut: " + describe(box) + " in the list " + describe(area));
    }
}

void expectTextsClear(const Node& row, const Rect& list, std::vector<std::string>& faults) {
    const Rect window = director().getVisibleRect();
    const Rect box = row.getBoundsInScene();
    const std::vector<float> starts = columnStarts(row);
    for (const Ptr<Node>& child : row.getChildren()) {
        const auto* label = dynamic_cast<const Label*>(child.get());
        if (!label || !label->isVisible() || label->getString().empty())
            continue;
        const Rect text = label->getTransformToScene().map(label->getTextBounds());
        const float left = text.origin.x;
        const float right = text.farCorner().x;
        const std::string what = '"' + label->getString() + "\" " + describe(text);
        if (left < list.origin.x - SLACK || right > list.farCorner().x + SLACK)
            faults.push_back(what + " leaves its list " + describe(list));
        if (left < window.origin.x + CLEARANCE - SLACK || right > window.farCorner().x - CLEARANCE + SLACK)
            faults.push_back(what + " is on the window's edge " + describe(window));
        const float columnEnd = columnEndOf(left, starts, box.farCorner().x);
        if (right > columnEnd - CLEARANCE + SLACK)
            faults.push_back(what + format(" ends %.1f before its column's end", columnEnd - right));
    }
}

/// What is wrong with the lists on show, as they are and when they are scrolled to their tops.
std::vector<std::string> listFaults(const AppRig& app) {
    std::vector<std::string> faults;
    const std::vector<Rect> covers = coversOf(app);
    for (ValueList* list : app.findAll<ValueList>()) {
        const Rect area = list->getBoundsInScene();
        for (const Rect& cover : covers) {
            if (overlap(area, cover))
                faults.push_back("the list " + describe(area) + " lies under " + describe(cover));
        }
        expectRowsWhole(*list, "as shown", faults);
        const float scroll = list->getScroll();
        list->scrollTo(-INFINITY);
        expectRowsWhole(*list, "at the top", faults);
        for (const Node* row : list->getChildrenInSight())
            expectTextsClear(*row, area, faults);
        list->scrollTo(scroll);
    }
    return faults;
}

/// Long texts: three figures and a decimal, or a sign and four figures and a unit.
std::string fields(int count, const std::string& value) {
    std::string text;
    for (int field = 0; field < count; ++field)
        text += "," + value;
    return text;
}

const std::string POWER_READING = "WATT,NORMAL,1P2W,188.8,888.8,-1.858,-1.858,-1.858,-0.888,-188.8";

class ListLayout : public testing::TestWithParam<Size> {
protected:
    void expectClear(const std::string& page) {
        ASSERT_TRUE(app.waitUntil([this] { return !app.isWaiting(); })) << page;
        EXPECT_THAT(listFaults(app), testing::IsEmpty()) << page;
    }

    void turnTo(Function function) {
        app.meter().behave();
        app.meter().turnDial(function);
        app.takeCommands();
    }

    void readOnThe(const char* tab, const std::string& line) {
        app.tapPicture(tab);
        app.takeCommands();
        app.send(line);
    }

    PanelRig app{Function::ACA, {.window = GetParam()}};
};

std::string nameOf(const testing::TestParamInfo<Size>& info) {
    return format("%.0fx%.0f", info.param.width, info.param.height);
}

} // namespace

TEST_P(ListLayout, ShowsWholeRowsAndKeepsEveryTextClearOfTheEdges) {
    readOnThe("tab_mma_0.png", "ACA,MMA" + fields(4, "50.04") + fields(5, "188.8"));
    expectClear("five columns");

    turnTo(Function::HARM);
    app.send("HARM,NORMAL,ACA" + fields(63, "188.8"));
    expectClear("a list longer than the page");

    turnTo(Function::WATT);
    app.send(POWER_READING);
    expectClear("large values");
    readOnThe("tab_check_0.png", POWER_READING);
    expectClear("verdicts");
    readOnThe("tab_mma_0.png", "WATT,MMA,1P2W" + fields(28, "-1.858"));
    expectClear("four columns");

    app.tap(localized("5810bt.q"));
    app.saveAs("statistics.csv");

    app.send("WATT,MEAS,3P4W-UNB,1st,188.8A,888.8V,-1.858kW");
    expectClear("columns, beside the chart in landscape");

    app.back();
    app.openRecent("statistics.csv");
    expectClear("a file's list, scrolled to its charted row");
}

INSTANTIATE_TEST_SUITE_P(, ListLayout, testing::Values(Size{540, 960}, Size{800, 480}, Size{1000, 560}), nameOf);
