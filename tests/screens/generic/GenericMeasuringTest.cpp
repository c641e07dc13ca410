/*
 * Drives the measuring screen through the whole app rig: taps, turns of the device and time go in,
 * and the tests look at what is shown, what the data set's file holds and what the shared context
 * keeps. Some tests arrive over a simulated meter link and close the device picker on the way;
 * most of the others call open(), which shows the screen on a new data set without a device.
 * Records change through Save, a comment edit, a deletion or a rename, after which stored()
 * compares the file with the memory. Several tests fill the disk for a single tap, to show that a
 * failed write changes neither.
 */
#include "core/bridge/BLE.h"
#include "engine/base/Files.h"
#include "engine/base/Settings.h"
#include "engine/runtime/Audio.h"
#include "engine/runtime/Slices.h"
#include "screens/generic/details/SceneDataDetails.h"
#include "screens/generic/dialogs/ColumnEditor.h"
#include "screens/generic/measuring/CommentCell.h"
#include "screens/picker/DeviceListView.h"
#include "screens/tabs/SceneNewData.h"
#include "screens/tabs/SceneRecentData.h"
#include "tests/screens/generic/RecordsFixture.h"

using namespace btframework;
using namespace btframework::measuring;
using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class GenericMeasuring : public RecordsFixture {
protected:
    /// A tap after which no time passes.
    void touch(const std::string& picture) {
        // The check comes before the lookup because the found sprite is dereferenced at once. A
        // failed ASSERT leaves only this helper, so the calling test still runs on.
        ASSERT_TRUE(app.showsPicture(picture)) << picture;
        const Vec2 point = app.findPicture(picture)->getBoundsInScene().center();
        app.press(point);
        app.release(point);
    }

    // Settles the app only after a scene or layer of the named type is up, so that the next tap
    // meets that screen and not the one before it.
    template <class Screen>
    void waitFor() {
        ASSERT_TRUE(app.waitUntil([this] { return app.has<Screen>(); }));
        app.settle();
    }

    // Returns only once the connected picture is in view, as the link may come up some time after
    // the picker has closed.
    void closePicker() {
        waitFor<DeviceListView>();
        app.tap("Close");
        ASSERT_TRUE(app.has<SceneMeasuring>());
        ASSERT_TRUE(app.waitUntil([this] { return app.showsPicture("connected.png"); }));
    }

    /// The one road that leads here with a real meter.
    void arriveWithMeter() {
        // The turn falls between the touch and the picker, while the change of screen is still
        // under way, so every test that arrives this way covers that moment too.
        app.connect();
        touch("back_0.png");
        app.rotate();
        closePicker();
    }

    void choose(const char* menuItemKey) {
        app.tapPicture("menu_0.png");
        app.tap(localized(menuItemKey));
    }

    void editFileInfo(const std::string& name, const std::string& comment) {
        app.tap("File");
        app.fill(0, name);
        app.fill(1, comment);
    }

    size_t countOf(const std::string& picture) const {
        return std::ranges::count(app.findAll<Sprite>(), picture, &Sprite::getPictureName);
    }

    // Relies on a row using this picture exactly once; a second such sprite in a row would double
    // the count.
    size_t rowCount() const { return countOf("cell_d_0.png"); }
};

} // namespace

// With a power meter

TEST_F(GenericMeasuring, IsReachedFromThePickerRestsWhileIdleAndIsLeftByEachExit) {
    arriveWithMeter();
    EXPECT_TRUE(app.shows(" ZAN5810BT "));
    EXPECT_TRUE(app.shows("#DEMO01"));
    EXPECT_FALSE(app.showsPicture("buzzer_on_0.png"));
    app.tap("Save");
    EXPECT_FALSE(Files::exists(context.data->path));

    // 90 frames of 1/60 s make 1.5 s, long enough for three blinks of thirty frames each. A blink
    // or animation that ran without need would have asked for a redraw by then.
    for (int frame = 0; frame < 90; ++frame)
        director().advance(1 / 60.0);
    EXPECT_FALSE(director().takeDamage());

    app.tapPicture("search.png");
    EXPECT_TRUE(app.has<ModalBusy>());
    closePicker();

    app.back();
    EXPECT_TRUE(app.has<SceneNewData>());
    EXPECT_EQ(BLE::GetStatus(), BTStatus::DISCONNECTED);
}

TEST_F(GenericMeasuring, KeepsItsDestinationWhateverHappensWhileTheLinkComesDown) {
    arriveWithMeter();
    // touch() lets no time pass, so the presses that follow land between Back and the overlay. If
    // one of them were taken, it could replace the destination that Back has already chosen.
    touch("back_0.png");
    // The busy overlay is not up yet.
    for (const char* picture : {"search.png", "menu_0.png", "delete_0.png"})
        touch(picture);
    app.rotate();
    ASSERT_TRUE(app.has<SceneMeasuring>());
    // A trip to the background, with a turn of the device in the middle, must not lose the pending
    // change of scene either.
    app.suspend();
    app.rotate();
    app.resume();

    waitFor<SceneNewData>();
    EXPECT_EQ(context.screenMode, ScreenMode::Normal);
}

TEST_F(GenericMeasuring, CanBeLeftWhenTheMeterHasGone) {
    arriveWithMeter();
    // The link is lost without a disconnect from the app's side. Back must then not wait for an
    // answer from a meter that can no longer give one.
    app.bluetooth().peripheral().isInRange = false;
    app.wait(3);
    EXPECT_FALSE(app.showsPicture("connected.png"));
    app.back();
    EXPECT_TRUE(app.has<SceneNewData>());
}

TEST_F(GenericMeasuring, KeepsOnlyTheNewestLinesOfAMeterThatGoesOnSending) {
    arriveWithMeter();
    app.wait(60);
    std::string lines;
    for (int i = 0; i < 5000; ++i)
        lines += "ZAN5810BT,DATA,PHASE,NORMAL,1.2.3\r\n";
    // All 5000 lines arrive in one piece, so the limit has to hold within a single delivery. The
    // exact comparison below also needs at least MOST_LINES lines to have been sent.
    app.meter().inject(lines);
    app.wait(1);
    EXPECT_EQ(context.device->repository().size(), DeviceDataRepository::MOST_LINES);
}

// Records

TEST_F(GenericMeasuring, SavesRecordsOnTopAndMarksThoseMadeSinceItOpened) {
    open();
    EXPECT_TRUE(app.shows("No meter"));
    // Skips the ten characters of the date and the separator, which leaves the time as hh:mm:ss.
    // The first record carries this very second and must not count as new; only the one at
    // 09:30:00, after the opening, gets the mark.
    const std::string begun = context.beginTime.substr(11, 8);
    const Lines lines = {"2024/03/07," + begun + ",ACV,PASS,1.5,V", "2024/03/07,09:30:00,ACV,FAIL,2.5,V"};
    save(lines[0]);
    EXPECT_EQ(countOf("new.png"), 0);
    save(lines[1]);
    EXPECT_EQ(countOf("new.png"), 1);
    // The y axis points up, so the greater value belongs to the higher row.
    EXPECT_GT(app.findText("2.5 V")->getBoundsInScene().origin.y, app.findText("1.5 V")->getBoundsInScene().origin.y);

    // A press that slides off the button before the release must restore its picture and save
    // nothing; stored() below still finds just the two records.
    const Vec2 button = app.findText("Save")->getBoundsInScene().center();
    app.press(button);
    EXPECT_TRUE(app.showsPicture("save_1.png"));
    app.release(button + Vec2{0, 400});
    EXPECT_FALSE(app.showsPicture("save_1.png"));
    app.tap("Auto");
    EXPECT_FALSE(context.autoChecked);
    EXPECT_TRUE(app.showsPicture("unchecked_0.png"));
    // The file keeps the order of saving, oldest first, although the list shows the newest on top.
    EXPECT_EQ(stored(), lines);

    app.back();
    EXPECT_TRUE(app.has<SceneRecentData>());
    EXPECT_TRUE(app.shows(context.data->getName()));
}

TEST_F(GenericMeasuring, FillsALongListInBatchesBehindABusyOverlay) {
    open();
    // Rows come in tens, one batch a frame. 20 records give 10, 20, 20 rows without an overlay; 25
    // give 10, 20, 25, with the overlay up until the last batch is in.
    for (const auto& [records, busy] : {std::pair{20, false}, {25, true}}) {
        context.data->records.assign(records, record(1));
        director().replaceScene(SceneMeasuring::create(&context));
        for (const int rows : {10, 20, records}) {
            app.frame();
            EXPECT_EQ(rowCount(), rows);
            EXPECT_EQ(app.has<ModalBusy>(), busy && rows < records);
        }
    }
}

TEST_F(GenericMeasuring, RowsWhoseIndexIsALinkButtonsTagOpenTheirDetails) {
    open(104);
    // Rows 101 to 104 have the indexes 100 to 103, which the link button's tag also falls among. A
    // handler that told them apart by tag alone would take a tap on such a row for a tap on the
    // button.
    for (int number = 101; number <= 104; ++number) {
        app.tap(std::to_string(number));
        ASSERT_TRUE(app.has<SceneDataDetails>());
        EXPECT_EQ(app.findAll<PageView>()[0]->getCurrentPage()->getTag(), number - 1);
        app.tapPicture("back_b.png");
        app.wait(0.5);
    }
    // The link button itself must still lead to the picker.
    app.tap("No meter");
    waitFor<DeviceListView>();
}

TEST_F(GenericMeasuring, ACommentCellEditsItsOwnField) {
    open(2);
    // The newest record comes first, so the last cell is the second comment of record 1.
    app.tap(app.findAll<CommentCell>().back());
    EXPECT_EQ(app.findAll<EditBox>().size(), 1);
    // Quotes and the comma are dropped and the outer spaces trimmed, since a comma would split the
    // field in the file. The colon and the semicolon stay.
    app.type(" 'loose, \"hot\": a;b ");
    app.tap("OK");
    EXPECT_TRUE(app.shows("loose hot: a;b"));

    app.tap("loose hot: a;b");
    app.type("!");
    app.tap("Cancel");
    // The first comment stays empty and the cancelled "!" is absent. The rewritten line ends in a
    // comma that the untouched one lacks.
    EXPECT_THAT(stored(), ElementsAre(record(1, ",loose hot: a;b") + ",", record(2)));

    // This line has three fields and so no place for comments; its cells must not open the editor.
    save("2024/03/07,09:30:00,too short for comments");
    app.tap(app.findAll<CommentCell>().front());
    EXPECT_FALSE(app.has<CommentEditor>());
}

TEST_F(GenericMeasuring, DeletesTheTickedRecordsOnceConfirmed) {
    open(5);
    app.tapPicture("delete_0.png");
    // The first tap on All ticks the five rows, the second clears them again.
    for (const size_t ticked : {5, 0}) {
        app.tap("All");
        EXPECT_EQ(countOf("check_g.png"), ticked);
    }
    // With nothing ticked there is nothing to confirm, and in this mode a tap on a column heading
    // opens no dialog.
    app.tap("Delete");
    app.tap("Reading");
    EXPECT_FALSE(app.has<ModalLayer>());

    // This tick must be gone after Cancel, or the count below would be 3.
    app.tap("1.5 V");
    app.tap("Cancel");
    choose("modalmenu.del_record");
    // The second tap on 3.5 V takes its tick away, which leaves records 2 and 5. The turn of the
    // device has to keep both ticks.
    for (const char* row : {"2.5 V", "3.5 V", "5.5 V", "3.5 V"})
        app.tap(row);
    app.rotate();
    EXPECT_EQ(countOf("check_g.png"), 2);
    app.tap("Delete");
    EXPECT_TRUE(app.shows("Delete the selection (2)?\nThis cannot be undone."));
    app.tap("No");
    EXPECT_EQ(stored().size(), 5);

    // Nothing is ticked again after No: the selection outlives a declined question.
    app.tap("Delete");
    app.tap("Yes");
    EXPECT_THAT(stored(), ElementsAre(record(1), record(3), record(4)));
    EXPECT_EQ(rowCount(), 3);
    EXPECT_TRUE(app.shows("Save"));
}

TEST_F(GenericMeasuring, AFailedWriteIsReportedAndChangesNothing) {
    open(2);
    context.currentRecord = record(3);
    answerOnFullDisk("Save");

    app.tap(app.findAll<CommentCell>().front());
    app.type("lost");
    answerOnFullDisk("OK");
    EXPECT_FALSE(app.shows("lost"));

    app.tapPicture("delete_0.png");
    app.tap("1.5 V");
    app.tap("Delete");
    answerOnFullDisk("Yes");
    EXPECT_EQ(rowCount(), 2);
    EXPECT_THAT(stored(), ElementsAre(record(1), record(2)));

    // The tick on record 1 has survived the failed attempt, so the same answer now deletes it.
    app.tap("Delete");
    app.tap("Yes");
    EXPECT_THAT(stored(), ElementsAre(record(2)));
}

// The file

TEST_F(GenericMeasuring, ARenamedFileIsTheOneThatIsShared) {
    open(1);
    const std::string oldPath = context.data->path;
    const std::string newPath = app.dataPath("9000", "bay,1.2024.csv");
    // The name loses its outer space, the colon and the semicolon but keeps comma and dot, which
    // gives "bay,1.2024" plus the extension. The comment loses its comma, as it is a field of the
    // file.
    editFileInfo(" bay,1:.2024;", "east, wing");
    app.tap("OK");
    EXPECT_TRUE(app.shows("bay,1.2024"));
    EXPECT_TRUE(app.shows("east wing"));
    choose("modalmenu.fileedit");
    // The text goes to the end of the comment, not of the name: the file is still found under
    // newPath.
    app.type(" 2");
    app.tap("OK");
    EXPECT_FALSE(Files::exists(oldPath));
    EXPECT_THAT(app.readFile(newPath), HasSubstr("FileComment,east wing 2\r\n"));
    EXPECT_THAT(stored(), ElementsAre(record(1)));

    app.tapPicture("export_0.png");
    choose("modalmenu.openexcel");
    // Without a spreadsheet app the user gets a message and no further request goes out, so
    // `opened` stays at two entries.
    hasSpreadsheet = false;
    app.tapPicture("excel_0.png");
    EXPECT_TRUE(app.shows(localized("scene.excelnotinstalled")));
    EXPECT_THAT(opened, ElementsAre("openOtherApps " + newPath, "openExcel " + newPath));
}

TEST_F(GenericMeasuring, ARenameGoesOnUnderTheBusyOverlayWhileFramesGoOn) {
    open(3);
    const std::string oldPath = context.data->path;
    editFileInfo("bay 4", "north");
    // An empty budget makes the work give way to the next frame as early as it can, so that the
    // overlay can be seen while the old file still exists.
    Slices::setBudget({});
    const Vec2 ok = app.findText("OK")->getBoundsInScene().center();
    app.press(ok);
    app.release(ok);
    app.frame();
    EXPECT_TRUE(app.has<ModalBusy>());
    EXPECT_TRUE(Files::exists(oldPath));
    app.rotate();
    const bool ended = app.waitUntil([&] { return !app.has<ModalBusy>(); });
    // The budget is shared by the whole program. It is put back before the ASSERT, which would
    // otherwise leave the test early and pass the empty budget on to later tests.
    Slices::setBudget(Slices::DEFAULT_BUDGET);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(Files::exists(oldPath));
    EXPECT_TRUE(app.shows("bay 4"));
    EXPECT_TRUE(app.shows("north"));
    EXPECT_THAT(stored(), ElementsAre(record(1), record(2), record(3)));
}

TEST_F(GenericMeasuring, ARenameThatWouldLoseAFileChangesNothing) {
    open(1);
    const std::string path = context.data->path;
    const std::string contents = app.readFile(path);
    app.writeFile(app.dataPath("9000", "taken.csv"), "another file");

    // The first two names are empty once cleaned, and the third belongs to another file, which
    // must not be overwritten.
    for (const char* name : {"", " ; ", "taken"}) {
        editFileInfo(name, "note");
        app.tap("OK");
        EXPECT_TRUE(app.shows(localized("err.rename"))) << name;
        app.tap("OK");
    }
    editFileInfo("free", "note");
    answerOnFullDisk("OK", "err.rename");
    // The name stays the same here, so only the contents are written, and the error is that of a
    // write and not of a rename.
    editFileInfo(shownName(*context.data), "note");
    answerOnFullDisk("OK");

    EXPECT_EQ(context.filePath, path);
    EXPECT_EQ(context.data->getComment(), "");
    EXPECT_EQ(app.readFile(path), contents);
    EXPECT_EQ(app.readFile(app.dataPath("9000", "taken.csv")), "another file");
    // Just the data set and taken.csv: no half-written copy stays behind.
    EXPECT_EQ(Files::list(app.dataPath("9000", "")).size(), 2);
}

TEST_F(GenericMeasuring, AFileWhoseRowsCannotBeFoundIsLeftAsItIsAndTheUserIsTold) {
    app.start();
    const std::string path = app.dataPath("9000", "sheet.csv");
    // As a spreadsheet saves it where a semicolon parts the fields.
    const std::string text = "ZAN9000BT,#T1,\r\nFunction,ACV\r\nFileComment,bay 2\r\n\r\n"
                             "Date;Time;Elapsed time;ACV[V];\r\n2024/03/07;09:05:01;00000:00:00;230.1;\r\n";
    app.writeFile(path, text);
    BTData* data = BTData::create(model->modelID, model->modelName, "sheet.csv", app.documents() + "/Ampello/");
    director().replaceScene(SceneMeasuring::create(data, ORIGIN_RECENT_DATA));
    app.wait(1);

    // A new name, then a new comment alone.
    for (const auto& [name, picture] :
         {std::pair{"bay 2 east", "kept-file-portrait"}, {"sheet", "kept-file-landscape"}}) {
        editFileInfo(name, "east");
        app.tap("OK");
        ASSERT_TRUE(app.waitUntil([this] { return !app.has<ModalBusy>(); }));
        EXPECT_TRUE(app.shows(localized("err.keptfile"))) << name;
        app.screenshot(picture);
        app.tap("OK");
        // This turn puts the second round's screenshot in landscape.
        app.rotate();
    }
    EXPECT_EQ(app.readFile(path), text);
    EXPECT_THAT(Files::list(app.dataPath("9000", "")), ElementsAre(path));
    EXPECT_EQ(context.filePath, path);
    EXPECT_TRUE(app.shows("sheet"));
    EXPECT_EQ(data->getComment(), "bay 2");
}

TEST_F(GenericMeasuring, TheChosenColumnsSurviveARestart) {
    open(1);
    // A tap on a column heading opens the column choice too, and Cancel must discard what was
    // changed there.
    app.tap("Reading");
    app.tap("Wiring");
    app.tap("Cancel");
    EXPECT_TRUE(app.shows("ACV"));

    choose("modalmenu.coledit");
    // All first ticks every column, then clears every one, so that exactly the two tapped next
    // remain.
    app.tap("All");
    EXPECT_EQ(countOf("unchecked_0.png"), 0);
    app.tap("All");
    app.tap("Serial no.");
    app.tap("Result");
    app.tap("OK");
    EXPECT_FALSE(app.shows("ACV"));
    app.back();

    // All that the next run has of this one is the settings file.
    app.writeFile(app.documents() + "/next.ini", app.readFile(Files::getWritablePath() + "settings.ini"));
    Settings::setFile(app.documents() + "/next.ini");
    // Drops the choice held in memory; what the reopened screen shows can then come only from the
    // copied settings file.
    context.visibleColumns.clear();
    open(1);
    EXPECT_TRUE(app.shows("PASS"));
    EXPECT_TRUE(app.shows("#T1"));
    EXPECT_FALSE(app.shows("ACV"));
}

TEST_F(GenericMeasuring, AColumnChoiceOrBuzzerThatCannotBeStoredIsReportedAndNotTaken) {
    open(1);
    const std::vector<std::string> columns = context.getHeaderVisible();
    choose("modalmenu.coledit");
    app.tap("All");
    {
        // The guard's block ends right after the tap, so the disk is full for the attempt to store
        // and free again for the rest.
        const FullDisk full;
        app.tap("OK");
    }
    ASSERT_TRUE(app.shows(localized("err.setting")));
    app.tap("OK");
    ASSERT_TRUE(app.has<ColumnEditor>()); // to try again, or to cancel
    app.tap("Cancel");
    EXPECT_EQ(context.getHeaderVisible(), columns);

    app.tapPicture("menu_0.png");
    {
        const FullDisk full;
        app.tap(localized("modalmenu.buzzer_off"));
    }
    ASSERT_TRUE(app.shows(localized("err.setting")));
    app.tap("OK");
    EXPECT_TRUE(context.buzzer);
    EXPECT_TRUE(app.showsPicture("buzzer_on_0.png"));
}

// The control panel, the display and its signals

TEST_F(GenericMeasuring, TheControlPanelDropsActionsFromTheRightWhenItIsNarrow) {
    open();
    const std::vector<int> all = {-130, -114, -140, -150, -113};
    // Half the panel's width holds so many slots of 48 and a margin of 5. One slot leaves -110 and
    // -113, two add -130 between them, and from five on all six buttons are there.
    for (int slots = 1; slots <= 6; ++slots) {
        auto* panel = make<ControlPanel>(&context, 2 * (slots * 48 * uiScale() + 5), TouchListener());
        // The map sorts the buttons by x, whatever order they were added in. Two at the same x
        // would collapse into one entry and fail the comparison.
        std::map<float, int> tagsFromTheLeft;
        for (const Node* button : panel->getChildren())
            tagsFromTheLeft[button->getPosition().x] = button->getTag();

        std::vector<int> expected(all.begin(), all.begin() + std::min(slots, 5) - 1);
        expected.insert(expected.begin(), -110);
        expected.push_back(all.back());
        std::vector<int> tags;
        for (const auto& [x, tag] : tagsFromTheLeft)
            tags.push_back(tag);
        EXPECT_EQ(tags, expected) << slots;
    }
}

TEST_F(GenericMeasuring, TheBuzzerMenuItemWorksWithoutItsButtons) {
    open();
    choose("modalmenu.buzzer_off");
    EXPECT_TRUE(app.showsPicture("buzzer_off_0.png"));

    // At this width the panel has no room for the buzzer button, so the menu item has to work and
    // store its setting without it.
    app.resize({300, 1800});
    ASSERT_FALSE(app.showsPicture("buzzer_off_0.png"));
    choose("modalmenu.buzzer_on");
    EXPECT_EQ(Settings::getString("9000.buzzer"), "on");
}

TEST_F(GenericMeasuring, TheDisplayFollowsTheModelAndCanFillTheScreen) {
    open(21);
    context.currentRecord = record(7);
    const std::pair<int, const char*> frames[] = {
        {32, "display_pink.png"}, {48, "display_lightgreen.png"}, {5, "display.png"}};
    for (const auto& [tag, picture] : frames) {
        model->displayTag = tag;
        app.frame();
        EXPECT_TRUE(app.showsPicture(picture));
        // Exactly one display with this reading: the one before it has to be replaced, not
        // covered.
        EXPECT_EQ(std::ranges::count(app.texts(), "[7.5]"), 1);
    }

    app.tapPicture("disp_full_0.png");
    EXPECT_FALSE(app.has<RecordList>());
    app.tap("Save");
    app.tapPicture("disp_normal_0.png");
    // The 21 records from the start and the one saved while the list was hidden.
    EXPECT_EQ(rowCount(), 22);
}

TEST_F(GenericMeasuring, BlinksEveryThirtyFramesWhileTheDisplayAsksForIt) {
    open();
    const auto flipsIn = [this](int frames) {
        int flips = 0;
        for (bool phase = context.blinkPhase; frames > 0; --frames) {
            director().advance(1 / 60.0);
            // The exchange yields the phase of the frame before and stores the current one, so
            // each change counts once.
            flips += std::exchange(phase, context.blinkPhase) != context.blinkPhase;
        }
        return flips;
    };
    EXPECT_EQ(flipsIn(90), 0);
    context.displayFlag = true;
    EXPECT_EQ(flipsIn(90), 3);

    // For this model the flag works the other way round: set, it stops the blinking, and cleared,
    // it starts it.
    context.data = BTData::create("6310", "ZAN6310BT", "inverted.csv", app.documents());
    EXPECT_EQ(flipsIn(90), 0);
    context.displayFlag = false;
    EXPECT_EQ(flipsIn(90), 3);
}

TEST_F(GenericMeasuring, TheBeepPlaysPausesAndStopsAtEitherExit) {
    arriveWithMeter();
    context.displayFlag = true;
    for (const char* exit : {"search.png", "back_0.png"}) {
        app.frame();
        EXPECT_EQ(Audio::getState(), Audio::State::Stopped);
        context.beepCondition = true;
        app.rotate();
        EXPECT_EQ(Audio::getState(), Audio::State::Playing);
        // Switching off any one of the three flags pauses the sound, and switching it back on
        // resumes it, so all three are needed.
        for (bool* flag : {&context.displayFlag, &context.buzzer, &context.beepCondition}) {
            for (const Audio::State state : {Audio::State::Paused, Audio::State::Playing}) {
                *flag = !*flag;
                app.frame();
                EXPECT_EQ(Audio::getState(), state);
            }
        }

        app.tapPicture(exit);
        waitFor<DeviceListView>();
        EXPECT_EQ(Audio::getState(), Audio::State::Stopped) << exit;
        // Only search.png stays with the measuring scene; its picker has to be closed before the
        // second exit can be tried.
        if (!app.has<SceneNewData>())
            closePicker();
    }
}
