/*
 * Drives the pass/fail page as a user would and reads back the verdict beside each row. A test
 * opens the page, injects a line with known values, changes limits in the editor that a row's tap
 * opens, and compares verdicts, stored settings and the editor's own texts. The limits travel from
 * the editor through PassFailValues into the settings, so a test can also enter that path in the
 * middle by writing a setting directly. Verdicts come row by row from top to bottom, and each
 * expected list depends on that order.
 */
#include "engine/base/Settings.h"
#include "measurement/PassFailValues.h"
#include "measurement/dialogs/PassFailEditor.h"
#include "tests/panels/PanelRig.h"

#include <QTemporaryDir>

#include <csignal>

using testing::ElementsAre;

namespace {

// The page must be open, since the row's tap is what brings up the editor. Field 0 is the lower
// limit and field 1 the upper. Nothing here checks that OK was accepted, so the callers look at
// the outcome.
void setLimits(AppRig& app, const std::string& row, const std::string& lower, const std::string& upper) {
    app.tap(row);
    app.fill(0, lower);
    app.fill(1, upper);
    app.tap("OK");
}

} // namespace

TEST(PassFailPage, JudgesTheReadingOnShowAsSoonAsItsLimitsChange) {
    PanelRig app(Function::ACA);
    app.tap("Pass/Fail");
    app.send("ACA,NORMAL,44.9Hz,12.5A");
    EXPECT_THAT(app.rows(), ElementsAre("Frequency|44.9Hz |", "Current|12.50A  |"));
    EXPECT_THAT(app.verdicts(), ElementsAre("fail", "pass"));

    // 12.5 A lies within the limits in force until now and outside 0 to 10. No new line is sent,
    // so the verdict must come from the reading already on show.
    setLimits(app, "Current", "0", "10");
    EXPECT_THAT(app.verdicts(), ElementsAre("fail", "fail"));

    // Cancel has to come first, because OK stores the choice. Cancelled, the 44.9 Hz goes on
    // failing; confirmed, the same reading passes. The current, with its own limits, fails in both
    // rounds.
    for (const auto& [button, verdict] : {std::pair{"Cancel", "fail"}, {"OK", "pass"}}) {
        app.tap("Frequency");
        app.tap("  FAIL");
        app.tap(button);
        EXPECT_THAT(app.verdicts(), ElementsAre(verdict, "fail"));
    }
}

TEST(PassFailPage, LimitsThatCannotBeStoredAreReportedAndTheOldOnesGoOnJudging) {
    PanelRig app(Function::ACA);
    app.tap("Pass/Fail");
    app.send("ACA,NORMAL,50Hz,12.5A");
    {
        // Lives to the end of the block, so the message, the second try and the cancel all happen
        // while nothing can be stored.
        const FullDisk full;
        setLimits(app, "Current", "0", "10");
        EXPECT_TRUE(app.shows(localized("err.setting")));
        // Closes the message, not the editor beneath it.
        app.tap("OK");
        EXPECT_TRUE(app.has<PassFailEditor>()); // to try again, or to cancel
        app.tap("Cancel");
    }
    // 12.5 A would fail under the refused 0 to 10. It passes because the upper limit in force is
    // still 400, which the reopened editor must show as well.
    EXPECT_THAT(app.verdicts(), ElementsAre("pass", "pass"));
    EXPECT_EQ(PassFailValues::getACA().upper, 400);
    app.tap("Current");
    EXPECT_TRUE(app.shows("400.0"));
}

TEST(PassFailPage, StoredLimitsWithTheLowerAboveTheUpperFailEveryReadingUntilTheUserSetsBetterOnes) {
    PanelRig app(Function::ACA);
    // Lower first, then upper: no number is both above 100 and below -100, so 19.7 A fails.
    // Written before the page opens, past the editor, which would not accept such a pair.
    engine::Settings::setString("5810BT.passfail.aca", "100,-100,1");
    app.tap("Pass/Fail");
    app.send("ACA,NORMAL,50Hz,19.7A");
    EXPECT_THAT(app.verdicts(), ElementsAre("pass", "fail"));

    app.tap("Current");
    EXPECT_THAT(app.texts(), testing::IsSupersetOf({"100.0", "-100.0"}));
    // The lower is still 100 and the upper now 50, so OK is refused. With 0 below it the pair is
    // accepted, and 19.7 A lies inside.
    app.fill(1, "50");
    app.tap("OK");
    EXPECT_TRUE(app.has<PassFailEditor>()) << "the lower is still above the upper";
    app.fill(0, "0");
    app.tap("OK");
    EXPECT_EQ(engine::Settings::getString("5810BT.passfail.aca"), "0.000000,50.000000,1");
    EXPECT_THAT(app.verdicts(), ElementsAre("pass", "pass"));
}

TEST(PassFailPage, LimitsSetOnOneModelJudgeOnTheOtherAndInItsPowerPanel) {
    PanelRig app(Function::ACV);
    app.tap("Pass/Fail");
    setLimits(app, "Voltage", "100", "120");
    app.back();

    // This meter sends its own simulated readings; no line is injected. Just the second row, the
    // voltage, is judged by the 100 to 120 set on the other model, and fails.
    app.bluetooth().meter("5812").turnDial(Function::WATT);
    app.tap(app.bluetooth().peripheral("5812").address);
    app.wait(4);
    app.tap("Pass/Fail");
    EXPECT_THAT(app.verdicts(), ElementsAre("pass", "fail", "pass", "pass", "pass", "pass", "pass"));
}

TEST(PassFailPage, LimitsOutliveTheProcessThatSetThem) {
    const QTemporaryDir folder;
    const RigOptions options{.folder = folder.path().toStdString()};
    qputenv("TMPDIR", options.folder.c_str()); // What the dead process leaves behind goes with the folder.
    // SIGKILL cannot be caught, so no destructor and no exit handler runs. What survives is what
    // had reached the folder when OK was tapped.
    const auto setAndDie = [&] {
        PanelRig app(Function::ACA, options);
        app.tap("Pass/Fail");
        setLimits(app, "Current", "0.5", "12");
        std::raise(SIGKILL);
    };
    // The statement runs in a child process, so this process neither dies nor sees the child's
    // settings in memory. The rig below can learn them from the shared folder alone.
    EXPECT_EXIT(setAndDie(), testing::KilledBySignal(SIGKILL), "");

    PanelRig app(Function::ACA, options);
    app.tap("Pass/Fail");
    app.send("ACA,NORMAL,50Hz,12.5A");
    // 12.5 A is above the stored 12, but would pass under the usual upper limit of 400.
    EXPECT_THAT(app.verdicts(), ElementsAre("pass", "fail"));
    app.tap("Current");
    EXPECT_THAT(app.texts(), testing::IsSupersetOf({"0.500", "12.00"}));
}

TEST(PassFailPage, EveryPowerRowHasLimitsOfItsOwn) {
    PanelRig app(Function::PHASE);
    app.send("WATT,NORMAL,1P2W" + counting(7));
    app.tap("Pass/Fail");
    const std::pair<const char*, const char*> rows[] = {
        {"Current", "aca"},      {"Voltage", "acv"},     {"Active power", "p"}, {"Apparent power", "s"},
        {"Reactive power", "q"}, {"Power factor", "pf"}, {"Phase angle", "pa"}};
    // Row n gets the limits n - 1 to n and shows the value n: the voltage, second, is 2 and gets 1
    // to 2. Each value sits on its upper limit, which still counts as a pass.
    int value = 1;
    for (const auto& [title, name] : rows) {
        setLimits(app, title, std::to_string(value - 1), std::to_string(value));
        EXPECT_EQ(PassFailValues::getValues(name, {}).upper, value++) << title;
    }
    // Looked at after the last edit, so that an edit which disturbed an earlier row can show.
    EXPECT_EQ(app.verdicts(), Texts(std::size(rows), "pass"));
}

// The editor writes back what its fields say, so their texts must carry the whole number. With
// three decimals, 0.0004 would read 0.000, and OK would turn the limit into 0.
TEST(PassFailPage, OpeningTheEditorAndPressingOkChangesNoLimit) {
    PanelRig app(Function::PHASE);
    app.send("ACA,NORMAL,50Hz,1A");
    app.tap("Pass/Fail");
    struct Case {
        const char* row;
        const LimitSetting& setting;
        Limits limits;
        Texts shown;
    };
    for (const Case& given : {Case{"Frequency", PassFailValues::F, {45, 50.05F}, {"45.0", "50.05"}},
                              {"Current", PassFailValues::ACA, {0, 400}, {"0.000", "400.0"}},
                              {"Current", PassFailValues::ACA, {0.0004F, 1234.5F}, {"0.0004", "1234.5"}}}) {
        // Set past the editor, so the stored floats are known exactly and can be compared without
        // a tolerance afterwards.
        ASSERT_TRUE(PassFailValues::set(given.setting, given.limits));
        app.tap(given.row);
        EXPECT_THAT(app.texts(), testing::IsSupersetOf(given.shown));
        app.tap("OK");
        EXPECT_EQ(PassFailValues::get(given.setting).lower, given.limits.lower);
        EXPECT_EQ(PassFailValues::get(given.setting).upper, given.limits.upper);
    }
}
