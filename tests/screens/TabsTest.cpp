/*
 * Walks through the app's tabs (new data, recent data, saved data) with files in a temporary
 * folder and a simulated Bluetooth, and checks what is shown and what is left on disk. Files are
 * mostly written before the app starts, so that its first look at the folders finds them. Tests of
 * long work empty the budget of Slices, which spreads the work over many frames, and put the
 * default back afterwards, since the budget outlives the app of one test. File times are set by
 * hand where the order of a list matters.
 */
#include "core/context/BTContext.h"
#include "engine/base/Device.h"
#include "engine/base/Files.h"
#include "engine/base/Platform.h"
#include "engine/runtime/Slices.h"
#include "measurement/scenes/LiveScene.h"
#include "measurement/scenes/ViewerScene.h"
#include "screens/SceneStartup.h"
#include "screens/common/SceneCommons.h"
#include "screens/common/Theme.h"
#include "screens/tabs/SceneNewData.h"
#include "screens/tabs/SceneOpenData.h"
#include "screens/tabs/SceneRecentData.h"
#include "tests/rig/AppRig.h"
#include "tests/rig/SampleFiles.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

using namespace btframework;
using namespace engine;

namespace {

/// Three files of the 5810 and one of the 5812.
class StoredData : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a deletion in one never shows in another.
    // The files must be there before the app starts.
    StoredData() {
        for (const char* name : {"a.csv", "b.csv", "c.csv"})
            app.writeFile(app.dataPath("5810", name), currentTrendFile("5810", 2));
        app.writeFile(app.dataPath("5812", "d.csv"), currentTrendFile("5812", 1200, "feeder 3"));
        app.start();
    }

    // Ends in the list of the 5810 with deletion switched on, where a tap on a row ticks it
    // instead of opening the viewer.
    void goToDeletion() {
        app.tap("Saved data");
        app.tap("5810BT");
        app.tap("Delete");
    }
    // Counts the ticked plates that are drawn, so it checks the screen and not the list behind it.
    size_t selected() const {
        return std::ranges::count(app.findAll<Sprite>(), "plate_on.png", &Sprite::getPictureName);
    }
    bool exists(const char* name) const { return Files::exists(app.dataPath("5810", name)); }

    AppRig app;
};

} // namespace

TEST(SceneCommons, CapsAnAreaAtSixteenToNine) {
    // A width of 450 allows a height of 450 * 16 / 9 = 800. Of 1000 the surplus is 200, and half
    // of it, 100, becomes the offset that centres the area. Lying down, the same holds for x.
    const std::pair<Size, Rect> cases[] = {{{450, 800}, {{0, 0}, {450, 800}}},
                                           {{450, 1000}, {{0, 100}, {450, 800}}},
                                           {{1000, 450}, {{100, 0}, {800, 450}}}};
    for (const auto& [size, expected] : cases) {
        Rect area{{}, size};
        SceneCommons::adjustAspect(&area.size, &area.origin);
        EXPECT_EQ(area, expected);
    }
}

TEST(Startup, LeavesTheDocumentsAloneUntilThePlatformIsReady) {
    AppRig app;
    bool ready = false;
    platform::Class services{"app/ampello/NativeInterface"};
    // The lambda holds `ready` by reference, so setting the variable further down is enough to let
    // the startup go on.
    services.define("isReady", [&] { return ready; });
    app.wait(3);
    app.rotate();
    EXPECT_TRUE(app.has<SceneStartup>());
    EXPECT_FALSE(Files::exists(app.documents() + "/Ampello"));

    // A file of no bytes is not listed. With nothing to list, the app opens on the picker instead
    // of the recent files.
    app.writeFile(app.dataPath("5810", "empty.csv"), "");
    ready = true;
    app.start();
    EXPECT_TRUE(app.has<SceneNewData>());
    app.tap("Recent");
    EXPECT_TRUE(app.shows("No saved data yet."));
}

TEST(Startup, GoesOnPaintingWhileItLooksAtTheFoldersAndFindsWhatOneLookWouldFind) {
    AppRig app;
    // Newest first: a day's trend, files of a few rows, one of nothing, and a file of zeros bigger than memory.
    std::vector<std::string> paths = {app.dataPath("5810", "day.csv")};
    app.writeFile(paths.back(), currentTrendFile("5810", 200'000, "feeder 1"));
    // 00.csv has a head and no rows. It is listed nevertheless, unlike empty.csv below, which is
    // kept out of `paths`.
    for (int i = 0; i < 20; ++i) {
        paths.push_back(app.dataPath(i % 2 ? "5810" : "5812", format("%02d.csv", i)));
        app.writeFile(paths.back(), currentTrendFile(i % 2 ? "5810" : "5812", i, format("note %d", i)));
    }
    paths.push_back(app.dataPath("5812", "huge.csv"));
    app.writeFile(paths.back(), "");
    // Growing the file leaves a hole, which takes next to no disk space where the file system
    // supports it. The shift needs the wide type, as 6 GiB does not fit an int.
    std::filesystem::resize_file(paths.back(), std::uintmax_t{6} << 30);
    app.writeFile(app.dataPath("5810", "empty.csv"), "");
    const auto now = std::filesystem::last_write_time(paths.front());
    // The first file keeps its time and each further one is a second older, so the expected order
    // of the list is that of `paths`.
    for (size_t i = 0; i < paths.size(); ++i)
        std::filesystem::last_write_time(paths[i], now - std::chrono::seconds(i));

    Slices::setBudget({});
    app.wait(1.1);
    EXPECT_GE(app.countPaints(1), 8) << "the spinner turns as often as it would";
    // After more than a second the look at the folders must still be under way, or the rotation
    // that follows would not fall into the middle of it.
    EXPECT_TRUE(app.has<SceneStartup>() && app.has<ModalBusy>());
    app.rotate();
    app.start();
    Slices::setBudget(Slices::DEFAULT_BUDGET);
    ASSERT_TRUE(app.has<SceneRecentData>());

    // The limit of 30 is above the 22 files written, so nothing may be cut off.
    const BTDataManager::DataList listed = BTDataManager::getInstance()->getRecentDataList(30);
    ASSERT_EQ(listed.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        BTData* data = listed[i];
        EXPECT_EQ(data->path, paths[i]);
        // The same file read through an object of its own, against which the facts gathered slice
        // by slice are compared.
        const Ptr<BTData> once =
            BTData::create(data->modelID, data->getModelName(), data->getName(), data->storageRoot);
        std::tm time{}, onceTime{};
        std::int64_t size = 0, onceSize = 0;
        data->getFileInfo(&time, &size);
        once->getFileInfo(&onceTime, &onceSize);
        // std::tm has no comparison, so mktime turns both times into plain numbers.
        EXPECT_EQ(std::tuple(data->getSerialNo(), data->getAddress(), data->kind, data->getComment(),
                             data->getRecordCount(), size, std::mktime(&time)),
                  std::tuple(once->getSerialNo(), once->getAddress(), once->kind, once->getComment(),
                             once->getRecordCount(), onceSize, std::mktime(&onceTime)))
            << data->getName();
    }
    EXPECT_EQ(listed.front()->getRecordCount(), 200'000);
    EXPECT_EQ(listed.back()->getRecordCount(), 0);
    EXPECT_THAT(app.texts(), testing::IsSupersetOf({"day.csv", "feeder 1", "200,000 rec.", "huge.csv", "19.csv"}));
}

TEST(Recent, ListsTheThirtyNewest) {
    AppRig app;
    // These are 31 files, aged 0 to 30 hours. The list ends after thirty, so 30.csv must be
    // missing and 29.csv must come last.
    for (int age = 0; age <= 30; ++age) {
        const std::string path = app.dataPath(age % 2 ? "5810" : "5812", format("%d.csv", age));
        app.writeFile(path, "text");
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(age));
    }
    app.start();
    std::vector<std::string> names = app.texts();
    std::erase_if(names, [](const std::string& text) { return !text.ends_with(".csv"); });
    ASSERT_EQ(names.size(), 30u);
    EXPECT_EQ(names.front(), "0.csv");
    EXPECT_EQ(names.back(), "29.csv");
}

TEST(Recent, AFileThatChangedDuringAMeasurementIsCountedAgainUnderTheSpinnerOfTheList) {
    // Enough lines for several slices of counting.
    constexpr int ROWS = 20'000;
    AppRig app;
    app.writeFile(app.dataPath("5810", "feeder.csv"), currentTrendFile("5810", 2));
    app.connect();
    app.back();
    // A sync tool writes it anew meanwhile, and the measurement has the index look at the folders again.
    app.writeFile(app.dataPath("5810", "feeder.csv"), currentTrendFile("5810", ROWS));
    Slices::setBudget({});
    // The touch is made in single steps and the frames are run one by one, so that the loop below
    // can count how many the counting of the rows takes.
    const Vec2 tab = app.findPicture("recent_0.png")->getBoundsInScene().center();
    app.press(tab);
    app.release(tab);
    app.frame(); // The tab comes in from this one on.
    int frames = 0;
    // The bound of 1000 frames makes the test fail instead of hang. Until the new count shows, the
    // tab must already be there with its spinner.
    for (; !app.shows("20,000 rec.") && frames < 1000; ++frames) {
        EXPECT_TRUE(app.has<SceneRecentData>() && app.isBusy());
        app.frame();
    }
    Slices::setBudget(Slices::DEFAULT_BUDGET);
    EXPECT_GE(frames, 3) << "a slice a frame";
    app.settle();
    EXPECT_FALSE(app.isBusy());
    EXPECT_THAT(app.texts(), testing::IsSupersetOf({"feeder.csv", "20,000 rec."}));
    app.tap("feeder.csv");
    ASSERT_TRUE(app.waitUntil([&] { return !app.isBusy(); }));
    ASSERT_TRUE(app.chart());
    // The viewer must draw the new rows too, not the two that the file had before the measurement.
    EXPECT_EQ(app.chart()->points.at(0).size(), size_t(ROWS));
}

TEST(Recent, InLandscapeALongNameStaysClearOfTheFactsOfABigFile) {
    AppRig app({.window = {960, 540}});
    const std::string name = "a name that somebody typed out in full, and then some more, for good measure.csv";
    app.writeFile(app.dataPath("5810", name), currentTrendFile("5810", 300'000, "feeder 3"));
    app.start();
    const std::vector<Label*> labels = app.findAll<Label>();
    // There is one file, so the first label in the form of a date and time is that of its row. The
    // name and the comment must end to the left of it.
    const auto date = std::ranges::find_if(labels, [](const Label* label) {
        return std::regex_match(label->getString(), std::regex(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d)"));
    });
    ASSERT_NE(date, labels.end());
    for (const char* text : {"feeder 3", name.c_str()})
        EXPECT_LE(app.findText(text)->getBoundsInScene().farCorner().x, (*date)->getBoundsInScene().origin.x) << text;
}

TEST(Recent, ControlCharactersInANameAreDrawnAsBlanksOnOneLine) {
    for (const Size window : {Size{540, 960}, Size{960, 540}}) {
        AppRig app({.window = window});
        // The line feed becomes one blank, the carriage return and the tab two, and the last three
        // characters three. U+0085 takes two bytes in UTF-8 but must still give a single blank.
        app.writeFile(app.dataPath("5810", "feeder\n3\r\tnew\x1b\x7f\u0085.csv"), currentTrendFile("5810", 2));
        app.start();
        const Label* name = app.findText("feeder 3  new   .csv");
        ASSERT_NE(name, nullptr) << testing::PrintToString(app.texts());
        const Rect drawn = name->getBoundsInScene();
        const Rect plate = app.findPicture("plate_b.png")->getBoundsInScene();
        // Whichever way the window stands, the name must lie clear of the plate: past its upper or
        // lower edge, or to the right of it.
        EXPECT_TRUE(drawn.origin.y >= plate.farCorner().y || drawn.farCorner().y <= plate.origin.y ||
                    drawn.origin.x >= plate.farCorner().x)
            << "portrait " << (window.width < window.height);
    }
}

TEST(Stored, AModelOfManyFilesListsTheFirstAtOnceAndTheRestInTheFramesThatFollow) {
    AppRig app;
    for (int age = 0; age < 100; ++age) {
        // The names count up with the age, so 99.csv is the oldest and its row is the last to be
        // made.
        const std::string path = app.dataPath("5810", format("%02d.csv", age));
        app.writeFile(path, currentTrendFile("5810", 2));
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(age));
    }
    app.start();
    const auto listed = [&] {
        return std::ranges::count_if(app.texts(), [](auto& text) { return text.ends_with(".csv"); });
    };
    Slices::setBudget({});
    app.tap("Saved data");
    app.tap("5810BT");
    // The first rows must be there right after the tap, but not the whole hundred, which would
    // mean one long frame.
    EXPECT_GE(listed(), 30);
    EXPECT_LT(listed(), 100);
    app.wait(3);
    Slices::setBudget(Slices::DEFAULT_BUDGET);
    EXPECT_EQ(listed(), 100);
    // A row that was added late must open its own file like those of the first frame.
    app.tap("99.csv");
    EXPECT_TRUE(app.has<ViewerScene>());
    EXPECT_EQ(BTContext::getInstance()->data->getName(), "99.csv");
}

TEST_F(StoredData, ARowTellsOfItsFileAndItsPlateLeadsToTheModelsList) {
    // 1,200 rows of 56 bytes and a head of 109 make 67,309 bytes. Divided by 1,024 that is 65.7,
    // shown as 66 KB.
    EXPECT_THAT(app.texts(), testing::IsSupersetOf({"5812BT", "[ACA]", "feeder 3", "d.csv", "1,200 rec.", "66 KB"}));
    app.rotate();
    EXPECT_THAT(app.texts(), testing::IsSupersetOf({"5812BT", "feeder 3", "d.csv", "1,200 rec.", "66 KB"}));

    // In the recent list the plate is a button of its own: it opens the list of its model, where
    // files of the 5810 have no place.
    app.tap("5812BT");
    EXPECT_TRUE(app.shows(" ZAN5812BT "));
    EXPECT_FALSE(app.shows("a.csv"));
    app.tap("Models");
    EXPECT_TRUE(app.shows("Choose a model."));
}

TEST_F(StoredData, TheViewerReturnsToWhereItWasOpened) {
    app.tap("a.csv");
    app.back();
    EXPECT_TRUE(app.has<SceneRecentData>());

    // The first tap goes from the recent files to the model's list, the second opens the viewer
    // from there. Going back must end in that list, even after a rotation in the viewer.
    app.tap("5812BT");
    app.tap("5812BT"); // Here the plate is only a part of its row.
    EXPECT_TRUE(app.shows(" ZAN5812BT/ACA "));
    app.rotate();
    app.back();
    EXPECT_TRUE(app.has<SceneOpenData>());
    EXPECT_TRUE(app.shows("d.csv"));
}

TEST_F(StoredData, AViewerThatCannotBeMadeLeavesTheTabWorking) {
    // An open transaction occupies the context, so the viewer cannot begin one of its own. The tap
    // must then take its busy layer away again.
    BTContext::getInstance()->beginTransaction(BTDataManager::getInstance()->getRecentDataList(1)[0], 0, true);
    app.tap("a.csv");
    EXPECT_FALSE(app.has<ModalBusy>());

    BTContext::getInstance()->endTransaction();
    app.rotate();
    // Upright, a row shows its function in brackets; lying down it does not. The missing text thus
    // proves that the tab was laid out anew.
    EXPECT_FALSE(app.shows("[ACA]"));
    app.tap("a.csv");
    EXPECT_TRUE(app.has<ViewerScene>());
}

TEST_F(StoredData, TheSelectionSurvivesARotationAndIsDeletedOnlyOnYes) {
    goToDeletion();
    // With nothing ticked the bin has another picture, and a tap on it must not raise the
    // question.
    app.tapPicture("trash_2.png");
    EXPECT_FALSE(app.has<MessageBox>());

    app.tap("a.csv");
    // "All" completes a partial selection and clears a full one: 1 ticked becomes 3, then 0, then
    // 3 again. The tap on b.csv takes one away, which leaves a.csv and c.csv.
    app.tap("All");
    EXPECT_EQ(selected(), 3u);
    app.tap("All");
    EXPECT_EQ(selected(), 0u);
    app.tap("All");
    app.tap("b.csv");
    app.rotate();
    EXPECT_EQ(selected(), 2u);
    EXPECT_TRUE(app.shows("2"));

    app.tapPicture("trash_0.png");
    app.tap("No");
    EXPECT_TRUE(exists("a.csv"));
    app.tapPicture("trash_0.png");
    EXPECT_TRUE(app.shows("Delete the selection (2)?\nThis cannot be undone."));
    app.tap("Yes");
    EXPECT_TRUE(!exists("a.csv") && exists("b.csv") && !exists("c.csv"));
    EXPECT_EQ(selected(), 0u);
    EXPECT_FALSE(app.shows("a.csv"));

    app.tap("Cancel");
    EXPECT_TRUE(app.shows("Models"));
}

TEST_F(StoredData, ADeletionGoesOnFromFrameToFrameUnderTheBusyOverlayAndOutlastsARotation) {
    goToDeletion();
    app.tap("All");
    app.tapPicture("trash_0.png");
    // The budget is emptied after the question is up, so that it is the deletion that gets spread
    // over frames.
    Slices::setBudget({});
    const Vec2 yes = app.findText("Yes")->getBoundsInScene().center();
    app.press(yes);
    app.release(yes);
    app.frame();
    EXPECT_TRUE(app.has<ModalBusy>());
    EXPECT_TRUE(exists("a.csv") || exists("b.csv") || exists("c.csv")) << "all were deleted in one frame";

    // The turn comes while files are still left. The deletion must carry on to its end, take the
    // busy layer down and leave the list in its deletion mode.
    app.rotate();
    Slices::setBudget(Slices::DEFAULT_BUDGET);
    EXPECT_FALSE(exists("a.csv") || exists("b.csv") || exists("c.csv"));
    EXPECT_FALSE(app.has<ModalBusy>());
    EXPECT_TRUE(app.shows("All"));
    EXPECT_FALSE(app.shows("a.csv"));
}

TEST_F(StoredData, AFileThatCannotBeDeletedIsReported) {
    goToDeletion();
    app.tap("a.csv");
    // A name that cannot be looked at stops anybody, the superuser that tests may run as too.
    Files::removeFile(app.dataPath("5810", "a.csv"));
    // The link points to itself, so following it fails with ELOOP, which does not depend on
    // permissions.
    std::filesystem::create_symlink("a.csv", app.dataPath("5810", "a.csv"));
    app.tapPicture("trash_0.png");
    app.tap("Yes");
    EXPECT_TRUE(app.shows(localized("err.delete")));
}

TEST_F(StoredData, AFileThatTookTheChosenOnesNameMeanwhileIsKeptAndTheUserIsTold) {
    const std::string newer = currentTrendFile("5810", 3, "synced");
    // Written elsewhere and then renamed, the new file replaces the old one in a single step. The
    // name stays the same, but another file now stands behind it.
    const auto syncOnto = [this](const char* name, const std::string& text) {
        app.writeFile(app.documents() + "/synced.tmp", text);
        std::filesystem::rename(app.documents() + "/synced.tmp", app.dataPath("5810", name));
    };
    goToDeletion();
    app.tap("a.csv");
    app.tap("b.csv");
    app.tapPicture("trash_0.png");
    ASSERT_TRUE(app.shows("Delete the selection (2)?\nThis cannot be undone."));
    syncOnto("a.csv", newer); // a synchronising program, while the question is up
    // The user agreed to delete the file seen when choosing. The one that replaced it must survive
    // with its contents, while b.csv, left untouched, goes.
    app.tap("Yes");
    EXPECT_TRUE(app.shows(localized("err.deletekept")));
    EXPECT_EQ(app.readFile(app.dataPath("5810", "a.csv")), newer);
    EXPECT_FALSE(exists("b.csv"));
    app.tap("OK");
    // Once the message is closed, the list must already describe the new file and not the one that
    // was chosen.
    EXPECT_TRUE(app.shows("synced"));
    EXPECT_TRUE(app.shows("3 rec."));

    // One kept and one that cannot be deleted: each is told.
    app.tap("a.csv");
    app.tap("c.csv");
    app.tapPicture("trash_0.png");
    // This time a.csv is replaced and c.csv becomes a link to itself, so both reasons occur in one
    // deletion and share one message, a line each.
    syncOnto("a.csv", currentTrendFile("5810", 4, "synced again"));
    Files::removeFile(app.dataPath("5810", "c.csv"));
    std::filesystem::create_symlink("c.csv", app.dataPath("5810", "c.csv"));
    app.tap("Yes");
    EXPECT_TRUE(app.shows(localized("err.deletekept") + "\n" + localized("err.delete")));
    EXPECT_TRUE(exists("a.csv"));
}

TEST_F(StoredData, ALanguageChosenWhileAwayShowsOnReturn) {
    app.suspend();
    // The sandbox starts in English. The change is made while the app is suspended, so the texts
    // must be renewed on its return.
    Device::setLanguageCode("ja");
    app.resume();
    EXPECT_TRUE(app.shows("最近のデータ"));
}

TEST(StoredDataHeader, NamesTheFolderOfTheFilesWithTheHomeAsATilde) {
    AppRig app;
    app.start();
    app.tap("Saved data");
    const std::filesystem::path documents = app.documents();
    const std::string parent = documents.parent_path();
    // The tilde stands for a whole leading folder, with or without a slash at the end of the home.
    // The home that lacks the last letter of the documents' path is a prefix of the text but no
    // folder above it: /tmp/ab is not the home of /tmp/abc. The path then stays as it is.
    const std::pair<std::string, std::string> cases[] = {
        {parent, "~/" + documents.filename().string() + "/Ampello/"},
        {parent + "/", "~/" + documents.filename().string() + "/Ampello/"},
        {documents, "~/Ampello/"},
        {documents.string().substr(0, documents.string().size() - 1), documents.string() + "/Ampello/"},
        {"", documents.string() + "/Ampello/"},
    };
    for (const auto& [home, folder] : cases) {
        setenv("HOME", home.c_str(), 1);
        // The rotation builds the header anew, so that it takes up the changed variable.
        app.rotate();
        EXPECT_TRUE(app.shows("(Folder: " + folder + ")")) << home;
    }
}

TEST(StoredDataHeader, ALongFolderGivesWayFromTheLeftAndKeepsClearOfTheTitle) {
    // The process ID keeps test processes that run side by side out of each other's folders.
    const std::filesystem::path top = std::filesystem::temp_directory_path() / ("ampello-" + std::to_string(getpid()));
    const std::string documents = top / "a-folder-with-a-rather-long-name" / "and-another-one-below-it" / "Documents";
    const std::string folder = documents + "/Ampello/";
    {
        // A sandbox with a given folder leaves it behind, so the test removes it itself, after
        // this block has ended the app that works there.
        AppRig app({.folder = documents});
        app.start();
        app.tap("Saved data");
        for (const char* orientation : {"portrait", "landscape"}) {
            std::vector<Label*> titles;
            Label* line = nullptr;
            for (Label* label : app.findAll<Label>()) {
                if (label->getString() == "Saved data")
                    titles.push_back(label);
                else if (label->getString().starts_with("(Folder: "))
                    line = label;
            }
            ASSERT_TRUE(line && !titles.empty()) << orientation;
            // The tab and the title bear the same words; the title is the one with the larger y.
            const Rect title = std::ranges::max(titles, {}, [](Label* label) {
                                   return label->getBoundsInScene().origin.y;
                               })->getBoundsInScene();
            const Rect bounds = line->getBoundsInScene();
            // The whole folder, or as much of its end as there is room for.
            const std::regex lineOfFolder("\\(Folder: (\u2026)?(/.*/Ampello/)\\)");
            // The first group is the ellipsis, present when the path was cut. The second must
            // begin with a slash, so the cut falls between two folders, and it must be the end of
            // the real path.
            std::smatch shown;
            ASSERT_TRUE(std::regex_match(line->getString(), shown, lineOfFolder)) << line->getString();
            EXPECT_TRUE(shown[1].matched ? folder.ends_with(shown[2].str()) : shown[2] == folder) << shown[0];
            // The line may shrink to fit, but not below this size; beyond that, the text has to be
            // shortened instead.
            EXPECT_GE(line->getFittedSize(), 16 * uiScale()) << orientation;
            EXPECT_GE(bounds.origin.x, title.farCorner().x) << orientation;
            EXPECT_LE(bounds.farCorner().x, director().getVisibleRect().farCorner().x) << orientation;
            app.rotate();
        }
    }
    std::filesystem::remove_all(top);
}

TEST(Picker, ListsOnlyMetersAndScansOnlyWhileItIsSeen) {
    AppRig app;
    // Its serial number would read "#7", the part after the dash. The device is no meter, so that
    // row must not appear.
    app.bluetooth().peripheral("5812").name = "Headphones-7";
    app.start();
    EXPECT_TRUE(app.shows("#DEMO01"));
    EXPECT_FALSE(app.shows("#7"));

    app.suspend();
    EXPECT_FALSE(app.bluetooth().isScanning());
    app.resume();
    app.rotate();
    EXPECT_TRUE(app.bluetooth().isScanning());
    // Resuming and rotating both renew the picker, but the meter must still have a single row.
    EXPECT_EQ(std::ranges::count(app.texts(), "#DEMO01"), 1);

    app.press(app.findText("Recent")->getBoundsInScene().center()); // A tab acts as the touch begins.
    app.settle();
    // The finger is still down when the app is suspended. On return the chosen tab must stay, and
    // as the picker is out of sight, scanning must not start again.
    app.suspend();
    app.resume();
    EXPECT_TRUE(app.has<SceneRecentData>());
    EXPECT_FALSE(app.bluetooth().isScanning());
}

TEST(Picker, AMeasurementThatCannotBeginLeavesThePickerWorking) {
    AppRig app;
    app.start();
    BTContext* context = BTContext::getInstance();
    // An open transaction for another meter occupies the context, so the measurement cannot begin.
    // The picker must stay, without a busy layer over it, and work once the transaction has ended.
    context->beginTransaction(BTDataManager::getInstance()->createData("5812", "ZAN5812BT", "#9", ""), 0, true);
    app.tap("#DEMO01");
    EXPECT_TRUE(app.has<SceneNewData>());
    EXPECT_FALSE(app.has<ModalBusy>());

    context->endTransaction();
    app.tap("#DEMO01");
    app.settle();
    EXPECT_TRUE(app.has<LiveScene>());
}

TEST(Picker, ListsAMeterByTheNewestNameOfAMeterHeardForIt) {
    AppRig app;
    host::DemoBluetooth::Peripheral& meter = app.bluetooth().peripheral("5810");
    // This name lacks the form of a meter's, so the device stays off the list until a proper one
    // is heard.
    meter.name = "5810-LAB"; // as a cache of the system may first call it
    app.start();
    EXPECT_FALSE(app.shows("#DEMO01"));

    meter.name = "ZAN5810BT-DEMO01";
    app.wait(0.5);
    EXPECT_TRUE(app.shows("#DEMO01"));
    // The same device under a new name must replace its row, not add a second one.
    meter.name = "ZAN5810BT-DEMO09";
    app.wait(0.5);
    EXPECT_TRUE(app.shows("#DEMO09"));
    EXPECT_FALSE(app.shows("#DEMO01"));

    // Once linked, a meter may go by the name in its GAP service.
    meter.name = "BLE Serial";
    app.wait(0.5);
    app.tap("#DEMO09");
    app.settle();
    ASSERT_TRUE(app.has<LiveScene>());
    EXPECT_EQ(BTContext::getInstance()->data->getSerialNo(), "#DEMO09");
}

TEST(Picker, ReadsTheSerialNumberFromTheAdvertisedName) {
    // The number is what follows the first dash, with a # before it; without a dash there is none.
    // Later dashes stay. Commas and line breaks are dropped, as the number goes into the first
    // line of a data file, where commas part the fields: "1,2\r\n3" gives "#123".
    const std::pair<const char*, const char*> cases[] = {{"ZAN5810BT-A1234567", "#A1234567"},
                                                         {"ZAN5810BT", ""},
                                                         {"X-ZAN5810BT-1", "#ZAN5810BT-1"},
                                                         {"ZAN5810BT-1,2\r\n3", "#123"}};
    for (const auto& [name, serialNo] : cases)
        EXPECT_EQ(DeviceListView::getSerialNo(name), serialNo);
}
