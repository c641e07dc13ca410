/*
 * Runs the live measurement page against a simulated meter, from connecting to leaving. The tests
 * set the meter's dial or inject lines, let the app's time pass, and then compare the texts and
 * pictures on the page with the commands that the meter received. Many of them withhold the
 * readings first, so that whatever shows afterwards comes from injected lines, answers or stored
 * data. Waiting times are part of the checks, since the page asks its questions after a spell of
 * silence and gives up on a dead link after a limit.
 */
#include "measurement/scenes/LiveScene.h"

#include "core/context/BTContext.h"
#include "engine/runtime/Slices.h"
#include "panels/PhasePanel.h"
#include "panels/UnknownPanel.h"
#include "screens/dialogs/ModalLayer.h"
#include "screens/tabs/SceneNewData.h"
#include "tests/rig/AppRig.h"
#include "tests/rig/SampleFiles.h"

#include <gmock/gmock.h>

using namespace btframework;
using simulator::Function;
using simulator::Quantity;
using testing::ElementsAre;

namespace {

/// A measurement of the phase rotation, whose panel sends the meter nothing.
class Live : public testing::Test {
protected:
    // The dial is turned before connecting, so that the page opens on this function. Forgetting
    // the commands sent while connecting lets each test list just those that it causes.
    Live() {
        app.meter().turnDial(Function::PHASE);
        app.connect();
        app.meter().forgetCommands();
    }

    AppRig app;
};

} // namespace

TEST(LiveScene, AsksASilentMeterForItsFunction) {
    AppRig app;
    app.meter().turnDial(Function::PHASE);
    app.meter().withholdReadings();
    app.start();
    app.tap("#DEMO01");
    EXPECT_TRUE(app.shows(" ZAN5810BT "));
    EXPECT_TRUE(app.has<UnknownPanel>());
    EXPECT_TRUE(app.showsPicture("connecting.png"));

    app.wait(4);
    EXPECT_TRUE(app.showsPicture("connected.png"));
    EXPECT_TRUE(app.shows(" ZAN5810BT/PHASE "));
    // Readings are withheld, but commands are still answered, and the function in the title comes
    // from such an answer.
    EXPECT_THAT(app.meter().commands(), ElementsAre("10", "B1", "B4,9,", "B3,9,"));

    app.meter().forgetCommands();
    app.wait(7);
    // With the function known the page is patient: it asks nothing for 7 seconds, and once more by
    // the tenth.
    EXPECT_THAT(app.meter().commands(), ElementsAre());
    app.wait(3);
    EXPECT_THAT(app.meter().commands(), ElementsAre("B4,9,", "B3,9,"));
}

TEST_F(Live, ThePictureTurnsTheWayThePhasesDo) {
    struct Case {
        const char* result;
        const char* picture;
        float degreesInATenth;
    };
    for (const Case& expected : {Case{"3.2.1", "phase_reverse.png", -30}, {"1.2.3", "phase_normal.png", 30}}) {
        app.meter().hold(Quantity::Rotation, expected.result);
        app.wait(1);
        EXPECT_TRUE(app.shows(expected.result));
        const engine::Sprite* picture = app.findPicture(expected.picture);
        ASSERT_NE(picture, nullptr);
        const float before = picture->getRotation();
        app.wait(0.1);
        // The remainder folds a full turn away: from 350 to 20 degrees the difference is -330,
        // which becomes 30.
        EXPECT_NEAR(std::remainder(picture->getRotation() - before, 360), expected.degreesInATenth, 0.1);
    }
    app.meter().hold(Quantity::Rotation, "----");
    app.wait(1);
    EXPECT_TRUE(app.shows("----"));
    EXPECT_FALSE(app.showsPicture("phase_normal.png") || app.showsPicture("phase_reverse.png"));
}

TEST_F(Live, OnlyAWholeLineThatIsNotAnEndTellsWhatTheMeterDoes) {
    const auto wiringShown = [this] { return app.findAll<LiveScene>().at(0)->wiring; };
    const std::string wiring = wiringShown();
    app.meter().withholdReadings();
    app.wait(1);
    // Counted a second after the readings stopped, so that those still on their way are already
    // stored.
    const std::int64_t stored = app.findAll<LiveScene>().at(0)->storedReadings();
    const auto expectNothingChanged = [&](const std::string& line) {
        app.wait(1);
        EXPECT_TRUE(app.has<PhasePanel>()) << line;
        EXPECT_TRUE(app.shows(" ZAN5810BT/PHASE ")) << line;
        EXPECT_EQ(wiringShown(), wiring) << line;
        EXPECT_EQ(app.findAll<LiveScene>().at(0)->storedReadings(), stored) << line;
    };
    // Apart from the END line, these are cut short, run together or name something unknown. In
    // START,HARM5.6A,MMA the function runs into a figure, and DATA,PHASE,NORMAL stops before its
    // result.
    for (const char* line : {"END,ACV", "START,OHM", "START,HARM5.6A,MMA", "DATA,ACA,NORMAL,50.00Hz,1.2%",
                             "DATA,WATT,NORMAL,3P3W,1.000A,230.0V", "DATA,UNKNOWN,NORMAL,1.2.3", "DATA,PHASE,NORMAL",
                             "DATA,HARM,MMA,ACA,1A,2A"}) {
        app.meter().injectLine(line);
        expectNothingChanged(line);
    }
    // The end of a line whose head came before the end of the last.
    app.meter().inject("HARM,MMA,ACA,1A,2A\r\n");
    expectNothingChanged("a line without the meter's name");
    app.wait(1);
    // About eleven seconds have gone by since the readings stopped, with a bad line in nearly each
    // of them. If such lines counted as news, the questions would have been put off each time and
    // this list would be empty.
    EXPECT_THAT(app.meter().commands(), ElementsAre("B4,9,", "B3,9,")) << "only a whole line puts the questions off";

    // A whole line does change the page, which shows that the lines above were refused for their
    // form.
    app.meter().injectLine("START,ACA,NORMAL");
    app.wait(1);
    EXPECT_TRUE(app.shows(" ZAN5810BT/ACA "));
}

TEST_F(Live, TakesTheFunctionFromTheFirstCharacterOfAnAcceptedAnswer) {
    app.meter().withholdReadings();
    app.wait(1);
    LiveScene& scene = *app.findAll<LiveScene>().at(0);
    // Only the first character after "B3,0," decides, so 34 is read as 3 and x3 as unknown. The
    // order matters at the end: the last three replies are not accepted, and the title keeps the
    // PHASE that "B3,0,4" set just before them.
    const std::pair<const char*, const char*> replies[] = {
        {"B3,0,2x", "WATT"}, {"B3,0,0", "ACA"},   {"B3,0,1.5", "ACV"},    {"B3,0,", "UNKNOWN"},
        {"B3,0,5", "SETUP"}, {"B3,0,34", "HARM"}, {"B3,0,x3", "UNKNOWN"}, {"B3,0,7", "UNKNOWN"},
        {"B3,0,4", "PHASE"}, {"B3,0", "PHASE"},   {"B3,1,2", "PHASE"},    {"B4,0,2", "PHASE"}};
    for (const auto& [reply, function] : replies) {
        scene.onReceived(reply);
        app.wait(0.1);
        EXPECT_TRUE(app.shows(std::string(" ZAN5810BT/") + function + " ")) << reply;
    }

    // An answer that names no function is news as well: it puts the next question off.
    app.wait(1);
    scene.onReceived("B3,0,9");
    app.wait(0.1);
    EXPECT_TRUE(app.has<UnknownPanel>());
    app.meter().forgetCommands();
    // While the function is unknown the page asks again after about two seconds of silence. The
    // two waits of 1.8 seconds add up to more than that, so no question may come between them
    // unless the answer in the middle failed to restart the count.
    app.wait(1.8);
    scene.onReceived("B3,0,");
    app.wait(1.8);
    EXPECT_THAT(app.meter().commands(), ElementsAre());
    app.wait(0.5);
    EXPECT_THAT(app.meter().commands(), ElementsAre("B4,9,", "B3,9,"));
}

TEST_F(Live, AFloodOfLinesLeavesTheShownReadingAtMostSecondsOld) {
    app.meter().withholdReadings();
    // Sends a thousand lines in one piece each second, so the first flood alone brings 30,000.
    const auto flood = [&](const char* result, int seconds) {
        for (int second = 0; second < seconds; ++second) {
            std::string lines;
            for (int i = 0; i < 1000; ++i)
                lines += std::string("ZAN5810BT,DATA,PHASE,NORMAL,") + result + "\r\n";
            app.meter().inject(lines);
            app.wait(1);
        }
    };
    flood("3.2.1", 30);
    EXPECT_TRUE(app.shows("3.2.1"));
    EXPECT_LE(BTContext::getInstance()->device->repository().size(), DeviceDataRepository::MOST_LINES);
    // If the backlog could grow without bound, the new result would wait behind the old ones.
    // Eleven seconds have to be enough for the old one to vanish.
    flood("1.2.3", 11);
    EXPECT_TRUE(app.shows("1.2.3"));
    EXPECT_FALSE(app.shows("3.2.1"));
}

TEST_F(Live, AGarbledPowerLineLeavesThePageOnItsWiring) {
    const auto wiringShown = [this] {
        const std::vector<LiveScene*> scenes = app.findAll<LiveScene>();
        // Turning the dial rebuilds the page, so a poll may come when there is no scene, and an
        // empty text stands for that.
        return scenes.empty() ? std::string() : scenes.front()->wiring;
    };
    app.meter().setWiring(simulator::Wiring::FourWire);
    app.meter().turnDial(Function::WATT);
    ASSERT_TRUE(app.waitUntil([&] { return wiringShown() == "3P4W"; }));
    app.meter().withholdReadings();
    // The voltage and the wiring have run together into one field, 230.0V3P4W, so no field of this
    // line names a wiring by itself.
    app.meter().injectLine("DATA,WATT,NORMAL,230.0V3P4W,1.000A,0.230kW,0.230kVA,0.000kVar,1.00,0.0,230.0V");
    app.wait(1);
    EXPECT_EQ(wiringShown(), "3P4W");
}

TEST_F(Live, TheMeterRestsInTheBackgroundAndTheReadingsSurviveEveryRebuild) {
    app.meter().withholdReadings();
    app.suspend();
    // Suspending sends B2 and resuming sends B1. Neither the ten minutes away nor the rotation in
    // the background adds a command.
    EXPECT_THAT(app.meter().commands(), ElementsAre("B2"));
    app.wait(600);
    app.rotate();
    app.resume();
    EXPECT_THAT(app.meter().commands(), ElementsAre("B2", "B1"));

    app.rotate();
    app.wait(5);
    EXPECT_TRUE(app.shows(" ZAN5810BT/PHASE "));
    // No readings have come since before the app was suspended, so this result can only be one
    // that was kept through both rebuilds.
    EXPECT_TRUE(app.shows("1.2.3"));
    EXPECT_TRUE(app.showsPicture("connected.png"));
}

TEST(LiveScene, AFullDiskIsToldAtOnceAndSoIsTheRoomThatReturns) {
    AppRig app;
    app.connect();
    const auto shows = [&](const char* key) { return bool(app.shows(localized(key))); };
    {
        // The disk is full for as long as this object lives, and the end of the block gives the
        // room back.
        const FullDisk full;
        ASSERT_TRUE(app.waitUntil([&] { return shows("err.readings.held"); }, 3));
        EXPECT_TRUE(shows("err.notice.held"));
        app.tap("OK");
        app.rotate(); // The rebuilt page still says so, and asks nothing again.
        EXPECT_TRUE(shows("err.notice.held"));
        EXPECT_FALSE(shows("err.readings.held"));

        // Saving by hand fails as well, with a message of its own. The first tap closes that
        // message and the second the dialog beneath it.
        app.saveAs("feeder.csv");
        EXPECT_TRUE(shows("err.notsaved.held"));
        app.tap("OK");
        app.tap("Cancel");
    }
    ASSERT_TRUE(app.waitUntil([&] { return shows("err.notice.stored"); }, 3));
    EXPECT_FALSE(shows("err.notice.held"));
    // The good news comes as a notice on the page, not as a dialog to dismiss, and it is gone
    // after 31 seconds.
    EXPECT_FALSE(app.has<ModalLayer>());
    app.wait(31);
    EXPECT_FALSE(shows("err.notice.stored"));
    EXPECT_TRUE(app.showsPicture("connected.png"));
}

TEST_F(Live, BackClosesTheLinkAndTheNextMeasurementStartsEmpty) {
    app.tap("Back");
    EXPECT_TRUE(app.has<ModalBusy>());
    app.start();
    EXPECT_TRUE(app.has<SceneNewData>());
    EXPECT_THAT(app.meter().commands(), ElementsAre("B2", "11"));
    EXPECT_EQ(app.bluetooth().status(), host::Bluetooth::Status::Disconnected);

    // With no new readings, a 1.2.3 on the page could only be left over from the first
    // measurement.
    app.meter().withholdReadings();
    app.connect();
    EXPECT_TRUE(app.has<PhasePanel>());
    EXPECT_FALSE(app.shows("1.2.3"));
}

TEST_F(Live, AMeterThatNeverAnswersTheClosingHandshakeIsDropped) {
    app.meter().silence();
    app.tap("Back");
    EXPECT_TRUE(app.waitUntil([&] { return app.has<SceneNewData>(); }, 5));
    EXPECT_EQ(app.bluetooth().status(), host::Bluetooth::Status::Disconnected);
}

TEST_F(Live, ALinkThatNeverComesDownIsLeftAfterTenSeconds) {
    engine::platform::Class stuck{"app/ampello/BLE"};
    // The link reports that it is still disconnecting however long the page waits, so only the
    // page's own limit can end it. That limit falls between 9 and 10.5 seconds.
    stuck.define("getStatus", [] { return int(BTStatus::DISCONNECTING); });
    app.tap("Back");
    app.wait(9);
    EXPECT_TRUE(app.has<LiveScene>());
    app.wait(1.5);
    EXPECT_TRUE(app.has<SceneNewData>());
}

TEST_F(Live, ARebuildWhileLeavingEndsAtAPickerForTheSameModel) {
    // The unanswered B2 keeps the page busy leaving, so that the rotation falls in the middle of
    // it.
    app.meter().ignore("B2");
    app.tap("Back");
    app.rotate();
    ASSERT_TRUE(app.waitUntil([&] { return app.shows("Close"); }));
    app.rotate();
    app.settle();
    // The second meter is not offered, since the picker that opens is still bound to the model
    // just measured.
    EXPECT_FALSE(app.shows("#DEMO02"));

    app.tap("#DEMO01");
    app.wait(4);
    EXPECT_TRUE(app.shows("1.2.3"));
    app.back();
    EXPECT_TRUE(app.has<SceneNewData>());
}

TEST(LiveScene, WritesRecordTimes) {
    // 1461 days are four years with one leap day, which leads from the start of 1985 to the start
    // of 1989. The other 3661 seconds are an hour, a minute and a second.
    EXPECT_EQ(LiveScene::sec2timestamp(1461 * 86400 + 3661), "1989/01/01 01:01:01");
}

TEST(LiveScene, EmptiesTheDatabaseOfALongFileWhileFramesGoOnAndShowsNoneOfIt) {
    AppRig app;
    std::string file = currentTrendFile("5810", 600);
    // The file's rows are put under the name of the meter that is measured next, so that they
    // would show on its page if they were not deleted.
    file.replace(file.find("#A1"), 3, "#DEMO01");
    // Both numbers have ten characters, so the file keeps its layout. The search goes on from the
    // same place and ends because the new text doesn't match.
    for (size_t at = file.find("1.2340e+01"); at != std::string::npos; at = file.find("1.2340e+01", at))
        file.replace(at, 10, "9.9990e+01");
    app.writeFile(app.dataPath("5810", "old.csv"), file);
    const auto storedRows = [] {
        Datasource5810BT reader;
        std::vector<RMSData> records;
        EXPECT_TRUE(reader.open(false) && reader.select({Table::RMS, "#DEMO01", "ACA"}, &records));
        return records.size();
    };
    app.openRecent("old.csv");
    ASSERT_TRUE(app.shows("99.99A  "));
    app.back();

    // An empty budget makes each frame do as little of the deletion as it can, which spreads it
    // over many frames.
    engine::Slices::setBudget({});
    app.tap("Measure");
    ASSERT_TRUE(app.waitUntil([&] { return app.shows("#DEMO01"); }));
    const engine::Vec2 meter = app.findText("#DEMO01")->getBoundsInScene().center();
    // Pressed and released by hand, so that the rows can be counted before the test lets any more
    // time pass.
    app.press(meter);
    app.release(meter);
    EXPECT_EQ(storedRows(), 600U) << "the tap deletes nothing itself";
    app.settle();
    EXPECT_TRUE(app.has<LiveScene>());
    EXPECT_FALSE(app.shows("99.99A  "));
    ASSERT_TRUE(app.waitUntil([&] { return app.shows("Current") && storedRows() > 0; }));
    engine::Slices::setBudget(engine::Slices::DEFAULT_BUDGET);
    EXPECT_FALSE(app.shows("99.99A  "));
    // The count is above zero because new readings are stored again, and far below 600 because the
    // file's rows are gone.
    EXPECT_LT(storedRows(), 100U);
    app.back();
}
