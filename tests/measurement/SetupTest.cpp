/*
 * Drives the settings panel against the simulated meter and compares three things: the rows it
 * shows, the commands the meter got and the state the meter is left in. What the simulator holds,
 * refuses or ignores has to be arranged before the panel is opened, since the panel queries its
 * values then. Some replies come through the simulator, others are handed straight to the panel to
 * test how it reads them. The last test checks the filter for typed ratios without any panel.
 */
#include "measurement/dialogs/SetupEditor.h"
#include "panels/SetupPanel.h"
#include "screens/dialogs/BusyLayer.h"
#include "simulator/Frames.h"
#include "tests/rig/AppRig.h"

#include <gmock/gmock.h>

using namespace btframework;
using testing::ElementsAre;

namespace {

class MeterSetup : public testing::Test {
protected:
    void open() {
        app.meter().turnDial(simulator::Function::SETUP);
        app.connect();
    }

    /// What the row with that title shows at its right.
    std::string valueOf(const std::string& title) const {
        // The value is taken to be the text right after the title, which must match in full:
        // "System" does not find "System reset...".
        const std::vector<std::string> texts = app.texts();
        const auto found = std::ranges::find(texts, title);
        return found == texts.end() ? "no such row" : found[1];
    }
    std::vector<std::string> values() const {
        return {valueOf("Wiring"), valueOf("VT ratio"),  valueOf("CT ratio"),
                valueOf("Buzzer"), valueOf("Backlight"), valueOf("Harmonics fundamental")};
    }
    void enterRatio(const std::string& title, const std::string& ratio) {
        app.tap(title);
        app.fill(0, ratio);
        app.tap("OK");
    }

    AppRig app;
};

} // namespace

TEST_F(MeterSetup, EachSettingReachesTheMeterAndAResetReloadsThePanel) {
    // None of these is the value that a reset brings back, so the rows cannot pass by showing
    // defaults.
    app.meter().changeSettings({.wiring = simulator::Wiring::ThreeWireUnbalanced, .vtRatio = 10, .ctRatio = 9999});
    open();
    EXPECT_THAT(values(), ElementsAre("3P3W-Unbalance", "10.00", "9999", "On", "Off", "50Hz"));

    app.meter().forgetCommands();
    app.tap("Wiring");
    app.tap("3P4W");
    enterRatio("VT ratio", "1,5"); // A decimal comma does as well as a point.
    enterRatio("CT ratio", "400");
    app.tap("Buzzer");
    app.tap("Backlight");
    app.tap("Harmonics fundamental");
    app.tap("60Hz");
    // A ratio goes out with four digits before the point and three after it: 1,5 becomes 0001.500.
    // Other commands may come between these, hence the superset.
    EXPECT_THAT(app.meter().commands(), testing::IsSupersetOf({"B4,0,3,", "B5,0,0001.500,", "B6,0,0400.000,", "B7,0,0,",
                                                               "B8,0,1,", "BG,0,1,"}));
    // The ratios show as they were entered, not in the padded form that was sent.
    EXPECT_THAT(values(), ElementsAre("3P4W", "1.5", "400", "Off", "On", "60Hz"));

    app.tap("System reset...");
    app.tap("No");
    EXPECT_TRUE(app.meter().settings().sixtyHertz);
    app.tap("System reset...");
    app.tap("Yes");
    app.wait(3);
    EXPECT_THAT(values(), ElementsAre("1P2W", "1.000", "1.000", "On", "Off", "50Hz"));
}

TEST_F(MeterSetup, WhatTheMeterRefusesOrNeverAnswersShowsNG) {
    // The prefix decides what fails: "B5" and "B7" cover query and setting alike, while "B6,0" and
    // "B8,0" leave the queries to be answered. So CT ratio and Backlight first show real values
    // and turn to NG only once they are set.
    app.meter().ignore("B5");
    app.meter().refuse("B7");
    app.meter().refuse("B6,0");
    app.meter().ignore("B8,0");
    open();
    EXPECT_TRUE(app.waitUntil([&] { return !app.has<BusyLayer>(); }));
    EXPECT_THAT(values(), ElementsAre("1P2W", "NG", "1.000", "NG", "Off", "50Hz"));

    enterRatio("CT ratio", "5");
    app.tap("Backlight");
    app.wait(8);
    EXPECT_THAT(values(), ElementsAre("1P2W", "NG", "NG", "NG", "NG", "50Hz"));
}

TEST_F(MeterSetup, AValueShowsAsTheMeterGaveItAndAReplyWithoutOneLeavesTheQueryWaiting) {
    struct Step {
        const char* query;
        std::vector<const char*> tellingNothing;
        const char* reply;
    };
    // In the order in which the panel asks.
    const Step steps[] = {
        {"B4,9,", {"B4,0", "B4"}, "B4,0,9"}, {"B5,9,", {}, "B5,0,1000000015047466219876688855040"},
        {"B6,9,", {}, "B6,0,nan"},           {"B7,9,", {"B7,0"}, "B7,0,7"},
        {"B8,9,", {"B8,0,"}, "B8,0,1"},      {"BG,9,", {"BG,0,"}, "BG,0,-1"},
    };
    // The simulator must stay silent, so that each query is answered by the replies below alone.
    for (const Step& step : steps)
        app.meter().ignore(step.query);
    open();
    for (const Step& step : steps) {
        ASSERT_TRUE(app.waitUntil([&] { return std::ranges::count(app.meter().commands(), step.query) > 0; }))
            << step.query;
        app.meter().forgetCommands();
        for (const char* reply : step.tellingNothing) {
            app.findAll<SetupPanel>().at(0)->onReceived(reply);
            app.wait(0.5);
            EXPECT_TRUE(app.has<BusyLayer>()) << reply;
            // Repeating the same query is allowed; moving on to the next one would mean the reply
            // was accepted.
            EXPECT_THAT(app.meter().commands(), testing::Each(step.query)) << reply << " leaves the panel waiting";
        }
        app.meter().inject(simulator::frame(step.reply));
    }
    EXPECT_TRUE(app.waitUntil([&] { return !app.has<BusyLayer>(); }));
    // An unknown wiring or fundamental shows its raw text, a ratio that is not a number shows as
    // zero, and a buzzer value of 7 counts as off.
    EXPECT_THAT(values(), ElementsAre("9", "1000000015047466219876688855040", "0.000", "Off", "On", "-1"));
    EXPECT_EQ(valueOf("System"), "System reset...");
}

TEST_F(MeterSetup, AValueIsReadByItsFirstCharacterOrAsFarAsItIsANumber) {
    open();
    ASSERT_TRUE(app.waitUntil([&] { return !app.has<BusyLayer>(); }));
    ASSERT_THAT(values(), ElementsAre("1P2W", "1.000", "1.000", "On", "Off", "50Hz"));
    for (const char* reply : {"B4,0,3x", "B5,0,0002.500x", "B6,0,3e2", "B7,0,0garbage", "B8,0,1 ", "BG,0,1.5"})
        app.findAll<SetupPanel>().at(0)->onReceived(reply);
    EXPECT_THAT(values(), ElementsAre("3P4W", "2.500", "300.0", "Off", "On", "60Hz"));

    // Beyond a float, a ratio is the largest float there is.
    for (const char* reply : {"B5,0,1e39", "B6,0,-1e39"})
        app.findAll<SetupPanel>().at(0)->onReceived(reply);
    EXPECT_EQ(valueOf("VT ratio"), "340282346638528859811704183484516925440");
    EXPECT_EQ(valueOf("CT ratio"), "-340282346638528859811704183484516925440.000");
}

TEST_F(MeterSetup, BackWorksWhileAQueryIsOpen) {
    app.meter().ignore("B5");
    open();
    ASSERT_TRUE(app.has<BusyLayer>());
    // There is nothing to expect afterwards: the test passes if leaving with the query unanswered
    // does no harm.
    app.back();
}

TEST_F(MeterSetup, OnlyARatioInRangeCanBeConfirmed) {
    // The refused query leaves the VT ratio at NG, so the first OK is tapped without a number to
    // confirm.
    app.meter().refuse("B5,9");
    open();
    app.meter().forgetCommands();
    app.tap("VT ratio");
    app.tap("OK");
    // 0.0004 is cut to three decimals and so becomes zero, which is out of range.
    for (const char* ratio : {"", "0.0004", "."}) {
        app.fill(0, ratio);
        app.tap("OK");
    }
    EXPECT_TRUE(app.has<SetupEditor>());

    app.fill(0, "0.001");
    // The field now holds a ratio that could be confirmed, yet a tap beside the editor closes it
    // without sending that.
    app.tapAt({240, 50});
    EXPECT_FALSE(app.has<SetupEditor>());
    app.tap("Wiring");
    app.tap("1P2W"); // The choice that holds already.
    EXPECT_FALSE(app.has<SetupEditor>());
    // Settings carry ",0," and queries ",9,", so queries may still be among the commands.
    EXPECT_THAT(app.meter().commands(), testing::Each(testing::Not(testing::HasSubstr(",0,"))));
}

// More than 9999 is capped. Digits beyond the fourth are rounded, except where rounding up would
// add a digit before the point: 9.9996 stays 9.999 and does not become 10.00. Letters and a second
// point are dropped.
TEST(SetupEditor, KeepsFourDigitsOfARatio) {
    const std::pair<const char*, const char*> cases[] = {
        {"12345", "9999"},  {"1.2345", "1.235"}, {"123.45", "123.4"}, {"99.999", "99.99"}, {"9.9996", "9.999"},
        {"1a.2.3", "1.23"}, {"5000", "5000"},    {"0.0004", "0.000"}, {"0012", "12.00"},   {"NG", ""}};
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(SetupEditor::filterRatio(typed), kept) << typed;
}
