// What all panels share, tried on the current panel.

#include "core/context/BTContext.h"
#include "database/Datasource.h"
#include "engine/runtime/Slices.h"
#include "measurement/dialogs/FileSaveView.h"
#include "measurement/scenes/LiveScene.h"
#include "screens/dialogs/MessageBox.h"
#include "tests/panels/PanelRig.h"
#include "tests/rig/SampleFiles.h"

#include <map>

using namespace std::chrono_literals;
using btframework::BTContext;
using btframework::BTData;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;

namespace {

/// A live harmonics measurement on its max/min/average page, with an hour of earlier rows behind it, and the save
/// dialog for them open. Saves go a step a frame.
class LongSave : public testing::Test {
protected:
    // The order matters. The page goes to the statistics first, then the earlier rows join the log
    // under the linked meter's serial number, and only then is the dialog opened. The older file
    // stands at the target so that a save has to ask before it replaces it. The empty budget ends
    // each slice of work at once, which stretches the save over many frames.
    LongSave() {
        app.tap("Max/Min");
        app.wait(2);
        const std::string text = harmonicsMaxMinFile(serial(), 3600, *parseDateTime("2024/03/07,08:00:00"));
        AppRig::writeFile(app.documents() + "/elsewhere/5810/hour.csv", text);
        Datasource5810BT other;
        EXPECT_TRUE(other.open("ZAN5810BT.db", false));
        BTData* earlier = BTData::create("5810", "ZAN5810BT", "hour.csv", app.documents() + "/elsewhere/");
        EXPECT_EQ(other.importFile(earlier).rows, 3600);
        app.wait(1);
        AppRig::writeFile(path, "older");
        engine::Slices::setBudget({});
        app.tapPicture("save_b.png");
        app.fill(0, "hour.csv");
    }

    // Taken from the linked meter, so that the imported rows and the live ones belong to the same
    // measurement when they are exported.
    static std::string serial() { return BTContext::getInstance()->data->getSerialNo(); }
    // Ask again after a rotation: it builds a new scene, and a pointer from before is no longer
    // the one on show.
    LiveScene* scene() const { return app.findAll<LiveScene>().at(0); }

    /// What a save in one call, by a connection of its own, writes now.
    std::string savedInOneCall() const {
        // Writes under another name, so the file at the target stays as it was. Call it before the
        // save is confirmed: rows that the measurement adds during the save are not expected in
        // the file.
        Datasource5810BT other;
        EXPECT_TRUE(other.open("ZAN5810BT.db", false));
        EXPECT_TRUE(
            other.exportFile({Table::HARM_MMA, serial(), "ACA"}, "one call.csv", "", BTContext::getInstance()->data));
        return AppRig::readFile(app.dataPath("5810", "one call.csv"));
    }

    PanelRig app{Function::HARM};
    const std::string path = app.dataPath("5810", "hour.csv");
};

} // namespace

// 02:00:00 comes 59 minutes and 58 seconds before the first row's 02:59:58, which puts the third
// point at -3598. Negative seconds are kept, neither clamped to 0 nor sorted to the front.
TEST(Trend, ChartsSecondsFromItsFirstRowAlsoWhenTheClockIsSetBack) {
    AppRig app;
    app.writeFile(app.dataPath("5810", "night.csv"), currentTrendFile("5810", 0) +
                                                         "2024/10/27,02:59:58,00000:00:00,50.1,1,\r\n"
                                                         "2024/10/27,02:59:59,00000:00:01,50.2,2,\r\n"
                                                         "2024/10/27,02:00:00,-00000:59:58,50.3,3,\r\n");
    app.openRecent("night.csv");
    using Points = std::vector<host::ChartPoint>;
    ASSERT_TRUE(app.chart());
    EXPECT_EQ(app.chart()->baseTime, "2024/10/27 02:59:58");
    EXPECT_THAT(app.chart()->points, ElementsAre(Points{{0, 1}, {1, 2}, {-3598, 3}}));

    // The other row's values must stand at the same seconds.
    app.tap("Frequency");
    ASSERT_TRUE(app.chart());
    EXPECT_THAT(app.chart()->names, ElementsAre("Frequency"));
    EXPECT_THAT(app.chart()->points, ElementsAre(Points{{0, 50.1F}, {1, 50.2F}, {-3598, 50.3F}}));
}

// The break stands halfway through the silence: from 4 to 8 at 6, from -3589 to -3529 at -3559.
// From 1 to 4 is exactly three seconds and draws on. The step from 8 back to -3590 gets no gap
// point.
TEST(Trend, BreaksWhereMoreThanThreeSecondsPassWithoutAReading) {
    AppRig app;
    app.writeFile(app.dataPath("5810", "pauses.csv"), currentTrendFile("5810", 0) +
                                                          "2024/10/27,02:59:50,00000:00:00,50,1,\r\n"
                                                          "2024/10/27,02:59:51,00000:00:01,50,2,\r\n"
                                                          "2024/10/27,02:59:54,00000:00:04,50,3,\r\n"
                                                          "2024/10/27,02:59:58,00000:00:08,50,4,\r\n"
                                                          "2024/10/27,02:00:00,-00000:59:50,50,5,\r\n"
                                                          "2024/10/27,02:00:01,-00000:59:49,50,6,\r\n"
                                                          "2024/10/27,02:01:01,-00000:58:49,50,7,\r\n");
    app.openRecent("pauses.csv");
    ASSERT_TRUE(app.chart());
    // Three seconds without a reading are a reading or two lost, not a silence. The chart breaks the line by itself
    // where the clock was set back.
    EXPECT_THAT(drawn(app.chart()->points.at(0)),
                ElementsAre("0:1", "1:2", "4:3", "6:gap", "8:4", "-3590:5", "-3589:6", "-3559:gap", "-3529:7"));
}

// The limit for a silence grows with the file's usual pace. Steps of 5 or 60 seconds are both
// longer than the three seconds allowed at a reading a second, and still draw one line.
TEST(Trend, DrawsAFileOfASlowerPaceAsOneLineUntilTheMeterWasSilent) {
    AppRig app;
    std::map<std::string, Texts> drawnOfFile;
    for (const int pace : {5, 60}) {
        std::string rows;
        // References into a std::map stay valid when the next pace adds its entry.
        Texts& expected = drawnOfFile[engine::format("every %d s.csv", pace)];
        const auto addRow = [&](int step, int value) {
            rows += formatDateTime(*parseDateTime("2024/03/07,09:00:00") + step * pace) + "0,50," +
                    std::to_string(value) + ",\r\n";
            expected.push_back(engine::format("%d:%d", step * pace, value));
        };
        for (int step = 0; step < 12; ++step)
            addRow(step, step);
        // A reading lost now and then is no silence.
        addRow(14, 12);
        addRow(15, 13);
        // Rows stop at step 15 and go on at 25, and the break stands in the middle, at step 20:
        // 100 s at the faster pace, 1200 s at the slower.
        expected.push_back(engine::format("%d:gap", 20 * pace));
        for (int step = 25; step < 28; ++step)
            addRow(step, step);
        app.writeFile(app.dataPath("5810", engine::format("every %d s.csv", pace)), currentTrendFile("5810", 0) + rows);
    }
    for (const auto& [name, expected] : drawnOfFile) {
        app.openRecent(name);
        ASSERT_TRUE(app.chart()) << name;
        EXPECT_THAT(drawn(app.chart()->points.at(0)), ElementsAreArray(expected)) << name;
        app.back();
    }
}

// The same readings reach the chart in three ways: one by one as they come, all at once when a
// rotation rebuilds the panel, and from the file. All three must break the line at the same
// places, also around the change of pace.
TEST(Trend, DrawsASlowerPaceAsTheSameLineLiveAfterARotationAndFromItsFile) {
    PanelRig app(Function::ACA);
    // Lets readings come at the meter's own pace first, so that the slower one has to establish
    // itself.
    app.wait(5);
    for (int reading = 0; reading < 12; ++reading) {
        // With the second and a half inside send, a reading comes every five and a half seconds.
        app.wait(4);
        app.send(engine::format("ACA,NORMAL,50.00Hz,%d.5A", reading));
    }
    const Texts live = drawn(app.shownChart().points.at(0));
    // Once the slower pace is the usual one, its steps draw a line.
    ASSERT_GT(live.size(), 6U);
    // Earlier points may still have gaps, from when the quick pace was the usual one. The
    // assertion above also keeps this range inside the list.
    EXPECT_THAT(Texts(live.end() - 6, live.end()), Each(Not(HasSubstr("gap"))));

    app.rotate();
    EXPECT_EQ(drawn(app.shownChart().points.at(0)), live);
    app.saveAs("slow.csv");
    app.back();
    app.openRecent("slow.csv");
    EXPECT_EQ(drawn(app.shownChart().points.at(0)), live);
}

TEST(Trend, ChartsTheNewestReadingOfEachSecondLiveJustAsAfterARotation) {
    PanelRig app(Function::ACA);
    app.wait(5);
    // Without this a reading could arrive between the two looks at the chart, and they would
    // differ for no fault of the rotation. The second that follows lets the last one settle.
    app.meter().withholdReadings();
    app.wait(1);
    const host::ChartState before = app.shownChart();
    // Two nearly empty charts would agree too easily.
    ASSERT_GT(before.points.at(0).size(), 5);
    app.rotate();
    EXPECT_EQ(app.shownChart().points, before.points);
    EXPECT_EQ(app.shownChart().baseTime, before.baseTime);
}

// A text in place of a number is shown as it came, followed by the spaces of its row: two for the
// frequency, three for current, voltage and power, none for harmonics. Numbers are cut to four
// figures, so 1234.6 V becomes 1235V.
TEST(Panels, EachWritesReadingsWithoutANumberInItsOwnWay) {
    PanelRig app(Function::PHASE);
    app.send("ACA,NORMAL,Lo,OL");
    EXPECT_THAT(app.rows(), ElementsAre("Frequency|Lo  |", "Current|OL   |"));
    app.send("ACV,NORMAL,----,1234.6V");
    EXPECT_THAT(app.rows(), ElementsAre("Frequency|----  |", "Voltage|1235V  |"));
    app.send("WATT,NORMAL,1P2W,OL,Lo,----" + counting(4));
    EXPECT_THAT(app.rows(), testing::IsSupersetOf({"Current|OL   |", "Voltage|Lo   |", "Active power|----   |"}));
    // Three texts and sixty numbers fill the 63 fields of a harmonics line.
    app.send("HARM,NORMAL,ACA,OL,Lo,----" + counting(60));
    EXPECT_THAT(app.rows(), testing::IsSupersetOf({"Current|OL|", "THD-F|Lo|", "THD-R|----|"}));
}

// Both the charted row and the tab are remembered. The voltage starts with its own row, the
// current comes back with the frequency's statistics, and the other model is untouched by either
// choice.
TEST(Panels, RememberTheirPageForEachQuantityAndModel) {
    PanelRig app(Function::ACA);
    app.tap("Frequency");
    app.tap("Max/Min");
    app.meter().turnDial(Function::ACV);
    app.wait(2);
    EXPECT_THAT(app.shownChart().names, ElementsAre("Voltage"));
    app.meter().turnDial(Function::ACA);
    app.wait(2);
    EXPECT_THAT(app.shownChart().names, ElementsAre("Frequency", "Max", "Min", "Avg"));

    app.back();
    app.tap(app.bluetooth().peripheral("5812").address);
    app.wait(4);
    EXPECT_THAT(app.shownChart().names, ElementsAre("Current"));
}

// Fields 1 to 4 belong to the frequency and 5 to 9 to the current. The list keeps the first of
// each group, 1 and 5, while the chart still draws all five series of the current.
TEST(Panels, InLandscapeListOnlyThePresentValuesOfTheStatistics) {
    PanelRig app(Function::ACA);
    app.tap("Max/Min");
    app.send("ACA,MMA" + counting(9));
    app.rotate();
    EXPECT_THAT(app.rows(), ElementsAre("Frequency|1.0Hz |", "Current|5.000A  |"));
    EXPECT_THAT(app.lastPoints(), ElementsAre(5, 6, 7, 8, 9));
}

TEST(Panels, TabsAndBackWorkWhileAPageWaitsForRows) {
    PanelRig app(Function::ACA);
    // No waveform can arrive now, which holds the page in its waiting state for as long as the
    // test needs.
    app.meter().withholdReadings();
    app.tap("Waveform");
    EXPECT_TRUE(app.isWaiting());
    EXPECT_FALSE(app.chart());
    EXPECT_THAT(app.rows(), ElementsAre("Frequency|", "Current|"));
    // There is nothing to save yet, so the button opens no dialog, not even a message.
    app.tapPicture("save_b.png");
    EXPECT_FALSE(app.has<btframework::Dialog>());

    app.tap("Trend");
    EXPECT_FALSE(app.isWaiting());
    app.tap("Max/Min");
    EXPECT_TRUE(app.isWaiting());
    // Leaves while the page still waits, so its end must not depend on rows that never came.
    app.back();
}

TEST(Panels, TheViewerDoesNotWaitForRowsThatAFileLacks) {
    AppRig app;
    // The one row breaks off inside its time. A live page in this state would wait for the next
    // reading, but a file will not grow.
    app.writeFile(app.dataPath("5810", "cut.csv"), currentTrendFile("5810", 0) + "2024/03/06,0\r\n");
    app.openRecent("cut.csv");
    EXPECT_TRUE(app.shows("Frequency"));
    EXPECT_FALSE(app.isBusy());
    app.back();
}

TEST(Panels, TheViewerNamesTheMeterOfItsFileNotTheLastOneLinked) {
    AppRig app;
    // Linking first leaves the demo meter's serial number behind, which the viewer must not show
    // in place of the file's own.
    app.connect();
    app.back();
    std::string file = currentTrendFile("5810", 3);
    file.replace(file.find("00:11:22:33:44:55"), 17, ""); // Without an address, no meter can be linked to.
    app.writeFile(app.dataPath("5810", "other meter.csv"), file);
    app.openRecent("other meter.csv");
    EXPECT_TRUE(app.shows("#A1"));
    EXPECT_FALSE(app.shows("#DEMO01"));
    EXPECT_TRUE(app.shows("12.34A  "));
}

// Trend needs two commands, BB and then BA. With BB unanswered, BA is still queued when the row is
// tapped and the panel is rebuilt, and it has to survive both.
TEST(Panels, ARowTapOrARotationDoesNotCostATabItsCommands) {
    PanelRig app(Function::ACA);
    app.tap("Max/Min");
    app.takeCommands();
    app.meter().ignore("BB"); // Holds up the queue.
    app.tap("Trend");
    app.tap("Frequency");
    app.rotate();
    app.meter().behave();
    app.wait(4);
    // BB stands twice because it went unanswered and was sent again. BA follows once the meter
    // replies.
    EXPECT_THAT(app.takeCommands(), ElementsAre("BB,0,0,", "BB,0,0,", "BA,0,0,"));
}

TEST(Panels, ANewTabDropsTheWaitingCommandsOfTheLast) {
    PanelRig app(Function::ACA);
    app.meter().ignore("BB");
    app.tap("Waveform");
    app.tap("Max/Min");
    app.tap("Pass/Fail");
    app.meter().behave();
    app.wait(4);
    // The waveform's command was already on its way and is repeated until it is answered. The
    // max/min tab's was still waiting, and goes: no BA,0,1, is ever sent.
    EXPECT_THAT(app.takeCommands(), ElementsAre("BB,0,1,", "BB,0,1,", "BB,0,0,", "BA,0,0,"));
}

// The meter ignores the command that would end its statistics mode, so what it sends does not suit
// the new page. The rows stay without values rather than show the 1 A from before.
TEST(Panels, ShowNoOldReadingWhileTheMeterStaysInAnotherModeAndAskAgain) {
    PanelRig app(Function::ACA);
    app.meter().holdFrequency(50);
    app.meter().holdCurrent(1);
    app.wait(1);
    app.tap("Max/Min");
    app.takeCommands();

    // Differs from the old reading and lies above the upper limit of 400, so both the value and
    // its verdict tell which reading is on show.
    app.meter().holdCurrent(500);
    app.meter().ignore("BA");
    app.tap("Pass/Fail");
    app.wait(20);
    EXPECT_THAT(app.rows(), ElementsAre("Frequency|", "Current|"));
    // Confirming the editor judges at once where there is a reading. Here there is none, so both
    // verdicts stay blank.
    app.tap("Current");
    app.tap("OK");
    EXPECT_THAT(app.verdicts(), ElementsAre("", ""));

    app.meter().behave();
    // No tap in between: the page itself has to repeat its request.
    app.wait(10);
    EXPECT_THAT(app.rows(), ElementsAre("Frequency|50.0Hz |", "Current|500.0A  |"));
    EXPECT_THAT(app.verdicts(), ElementsAre("pass", "fail"));
}

TEST(Panels, AWaveformThatHasStoppedComingLeavesTheChartButCanBeSaved) {
    PanelRig app(Function::ACA);
    app.tap("Waveform");
    app.wait(2);
    app.meter().refuse("BB");
    // The meter loses the waveform mode and, by the line above, refuses to take it up again, so no
    // further waveform comes.
    app.meter().changeSettings({});
    app.wait(8);
    // One series without points, not a missing chart. The last waveform is gone from the view but
    // is kept for saving.
    EXPECT_THAT(app.shownChart().points, ElementsAre(testing::IsEmpty()));
    app.saveAs("last.csv");
    EXPECT_THAT(app.readFile(app.dataPath("5810", "last.csv")), HasSubstr("ACA/WAVE"));
}

TEST(Panels, SetTheModesAfterADropOfTheLinkOnlyIfTheMeterHasLostThem) {
    PanelRig app(Function::HARM);
    app.tap("Max/Min");
    app.takeCommands();
    app.bluetooth().dropLink();
    app.wait(20);
    // After the reconnection these two questions are enough to find that the meter still has its
    // modes.
    EXPECT_THAT(app.takeCommands(), ElementsAre("10", "B1")) << "the mode commands would restart the statistics";

    app.bluetooth().dropLink();
    // Must come while the link is down, so that the app finds the modes lost when it returns. The
    // new current then proves that fresh readings get through to the page.
    app.meter().changeSettings({}); // Switched off and on.
    app.meter().holdCurrent(2.222);
    EXPECT_TRUE(app.waitUntil([&] { return bool(app.shows("2.222A")); }));
}

TEST(Panels, RepaintOnlyWhenSomethingChanges) {
    PanelRig app(Function::ACA);
    // The first two seconds let the paints caused by the last tap or change run out before the
    // count begins.
    const auto paintsInTwoSeconds = [&] {
        app.wait(2);
        return app.countPaints(2);
    };
    // Shows that the count works at all; otherwise the zeros below would mean nothing.
    EXPECT_GT(paintsInTwoSeconds(), 0);

    app.meter().holdCurrent(12.5);
    app.meter().holdFrequency(50);
    app.tap("Pass/Fail");
    EXPECT_EQ(paintsInTwoSeconds(), 0) << "the same reading again and again";

    app.tap("Trend");
    // A trend grows with each reading even when the value stays the same, so here the readings
    // have to stop.
    app.meter().withholdReadings();
    EXPECT_EQ(paintsInTwoSeconds(), 0) << "no reading";
}

TEST(Saving, OffersANameAndHidesTheChartMeanwhile) {
    PanelRig app(Function::ACA, {.model = "5812"});
    using namespace std::chrono;
    // Moves the clock to 14:07:09 and a millisecond more. The suggested name holds whole seconds,
    // and a clock that fell just short would give 08.
    app.shiftClock(sys_days(2024y / March / 9) + 14h + 7min + 9s - engine::Clock::now() + 1ms);
    app.tapPicture("save_b.png");
    const std::string name = "ZAN5812BT_2024-03-09-14-07-09.csv";
    EXPECT_TRUE(app.shows("Save readings"));
    EXPECT_TRUE(app.shows(name));
    EXPECT_FALSE(app.chart());

    app.tap("Cancel");
    EXPECT_TRUE(app.chart());
    EXPECT_EQ(app.readFile(app.dataPath("5812", name)), "");

    for (const auto& [tab, title] : {std::pair{"Waveform", "Save waveform"}, {"Max/Min", "Save max/min/average"}}) {
        app.tap(tab);
        // The save button does nothing while a page waits for its rows, so give them time to come.
        app.wait(2);
        app.tapPicture("save_b.png");
        EXPECT_TRUE(app.shows(title));
        app.tap("Cancel");
    }
}

TEST(Saving, AFailureIsToldAndLeavesTheDialogOpenForAnotherTry) {
    PanelRig app(Function::ACA);
    app.send("ACA,NORMAL,50Hz,12.34A");
    // The ASSERT leaves just this lambda, not the test, so a failure here is followed by the steps
    // below.
    const auto dismiss = [&](const char* messageKey) {
        EXPECT_TRUE(app.shows(localized(messageKey)));
        app.tap("OK");
        ASSERT_TRUE(app.has<FileSaveView>());
    };

    // The name is blank but the note is not. The note must last through both failures, since the
    // file written in the end is expected to hold it.
    app.saveAs(" ", "feeder 3");
    dismiss("err.emptyname");
    app.fill(0, "a.csv");
    {
        const FullDisk full;
        // The message is looked for after the disk has room again, and the same dialog is then
        // confirmed without typing anything anew.
        app.tap("OK");
    }
    dismiss("err.notsaved");

    app.tap("OK");
    EXPECT_FALSE(app.has<btframework::Dialog>());
    EXPECT_TRUE(app.chart());
    EXPECT_THAT(app.readFile(app.dataPath("5810", "a.csv")), AllOf(HasSubstr("feeder 3"), HasSubstr("1.2340e+01")));
}

TEST_F(LongSave, GoesOnAStepAFrameWhileTheMeasurementGoesOn) {
    {
        // A reading still fits wherever the log has room already, as on a real disk, so no room at all is left: a
        // reading is held before the save fails.
        const FullDisk full;
        ASSERT_TRUE(app.waitUntil([&] { return bool(app.shows(localized("err.notice.held"))); }));
        // More than one message can lie over the dialog, and OK reaches the dialog only when they
        // are gone.
        while (app.has<btframework::MessageBox>())
            app.tap("OK");
        app.tap("OK");
        app.tap("Yes"); // to replace the older file
        EXPECT_TRUE(app.waitUntil([&] { return bool(app.shows(localized("err.notsaved.held"))); }));
    }
    // A failed save must leave the file that it was to replace as it was.
    EXPECT_EQ(AppRig::readFile(path), "older");
    while (app.has<btframework::MessageBox>()) // The save's, and the live page's that tells of the readings held.
        app.tap("OK");
    ASSERT_TRUE(app.has<FileSaveView>());

    // Taken after the held readings have had their turn and before the save is confirmed, as the
    // reference for its content.
    const std::string expected = savedInOneCall();
    const std::int64_t readingsBefore = scene()->storedReadings();
    app.tap("OK");
    app.tap("Yes");
    int paints = 0;
    // The bound of 60 seconds turns a save that never ends into a failure below instead of a test
    // that hangs.
    for (int second = 0; app.isWaiting() && second < 60; ++second)
        paints += app.countPaints(1);
    EXPECT_FALSE(app.isWaiting() || app.has<FileSaveView>());
    // More than fifty paints mean that the save really was spread over frames and the screen went
    // on being drawn.
    EXPECT_GT(paints, 50);
    // At least four more readings were stored meanwhile, yet the file must equal the one from
    // before them.
    EXPECT_GE(scene()->storedReadings(), readingsBefore + 4);
    EXPECT_EQ(AppRig::readFile(path), expected);
}

TEST_F(LongSave, OutlastsWhatTheUserDoesMeanwhile) {
    const std::string expected = savedInOneCall();
    const LiveScene* before = scene();
    // Kept as a place, so that the second tap hits the same spot whatever the dialog shows there
    // during the save.
    const engine::Vec2 ok = app.findText("OK")->getBoundsInScene().center();
    app.tapAt(ok);
    app.tap("Yes");
    ASSERT_TRUE(app.isWaiting());
    // Neither a second OK nor the back button may start another save, stop this one or leave the
    // page, and the rotation replaces the scene under it.
    app.tapAt(ok);
    app.tapPicture("back_0.png");
    app.rotate();
    // The taps above prove something only if the save was still going on when they were made.
    ASSERT_TRUE(app.isWaiting()) << "the save has ended too soon to tell";

    EXPECT_TRUE(app.waitUntil([&] { return !app.isWaiting(); }));
    app.settle();
    EXPECT_FALSE(app.has<FileSaveView>());
    EXPECT_EQ(AppRig::readFile(path), expected);
    ASSERT_TRUE(app.has<LiveScene>());
    // The old pointer is compared but not followed, since its scene has been replaced.
    EXPECT_NE(scene(), before) << "rebuilt for the new orientation";
}
