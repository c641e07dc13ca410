/*
 * Drives the app through its screens against a simulated meter, and checks what is shown and which
 * files are left. Journey follows the ordinary course for two models, Killed lets a child process
 * die in the middle of a write and then opens the same folder again, Trouble covers failed saves
 * and unreadable files, and SavingOver and Question cover the question before a file is replaced.
 * Values held on the meter mark the readings, so that 1.111 on the display can be found again as
 * "1.1110e+00" in a file.
 */
#include "engine/base/Files.h"
#include "measurement/dialogs/FileSaveView.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/ModalLayer.h"
#include "tests/rig/AppRig.h"
#include "tests/rig/ForeignEntries.h"
#include "tests/rig/SampleFiles.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

using namespace btframework;
using namespace std::string_literals;
using engine::Files;
using simulator::Function;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class Journey : public testing::TestWithParam<std::string> {};

size_t pointsOnChart(const AppRig& app) {
    return app.chart() ? app.chart()->points.at(0).size() : 0;
}

// Counts line ends, so a last row without one does not count. The file must have its five header
// lines, or the unsigned result wraps round.
size_t rowsIn(const std::string& path) {
    constexpr size_t HEADER_LINES = 5;
    return std::ranges::count(Sandbox::readFile(path), '\n') - HEADER_LINES;
}

/// From now on the process dies in the middle of the write that takes a file beyond this size.
void dieWritingBeyond(rlim_t size) {
    // A write beyond RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Were the
    // signal ignored, the write would merely fail and the process would live on. The hard limits
    // are lowered too and an ordinary process cannot raise them again, so this belongs in a child
    // process. The core limit of 0 keeps a dump from being written.
    const rlimit noCore{}, fileSize{size, size};
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &fileSize);
    std::signal(SIGXFSZ, SIG_DFL);
}

/// A folder that outlives the process that is killed on it, and holds an older "feeder.csv".
class Killed : public testing::Test {
protected:
    Killed() {
        qputenv("TMPDIR", options.folder.c_str()); // What the dead process leaves behind goes with the folder.
        Sandbox::writeFile(path, oldFile);
    }

    void expectNothingIsHarmed() {
        // The listing has to hold the old file alone, so a half-written or temporary file beside
        // it fails the test too.
        EXPECT_THAT(Files::list(options.folder + "/Ampello/5810"), ElementsAre(path));
        EXPECT_EQ(Sandbox::readFile(path), oldFile);

        AppRig app(options);
        app.openRecent("feeder.csv");
        EXPECT_TRUE(app.shows("12.34A  "));
        app.back();
        app.meter().holdCurrent(5.678);
        app.connect();
        app.saveOver("feeder.csv");
        EXPECT_THAT(app.readFile(path), HasSubstr("5.6780e+00"));
        // Both killed processes had measured for 20 seconds or more. Fewer than ten rows show that
        // the new file holds the new measurement and nothing of the dead one.
        EXPECT_LT(rowsIn(path), 10u);
    }

    // Members are initialized in this order, and each of the next two is built from the one before
    // it, so they must not change places.
    QTemporaryDir folder;
    RigOptions options{.folder = folder.path().toStdString()};
    std::string path = options.folder + "/Ampello/5810/feeder.csv";
    std::string oldFile = currentTrendFile("5810", 3);
};

} // namespace

TEST_P(Journey, FromAFirstStartToADeletedFile) {
    const std::string model = GetParam();
    AppRig app({.model = model});
    app.meter().holdCurrent(12.34);
    app.meter().holdVoltage(229.5);
    app.connect();
    EXPECT_TRUE(app.shows(" ZAN" + model + "BT/ACA "));
    EXPECT_TRUE(app.shows("12.34A  "));

    app.meter().turnDial(Function::PHASE);
    app.wait(2);
    // The phase order is a text and not a number that could be plotted, so this function has no
    // chart.
    EXPECT_TRUE(app.shows("1.2.3"));
    EXPECT_FALSE(app.chart());

    app.meter().turnDial(Function::ACV);
    app.wait(10);
    app.saveAs("feeder-3.csv", "east wing");
    const size_t rows = rowsIn(app.dataPath(model, "feeder-3.csv"));
    EXPECT_GE(rows, 10u);
    app.back();
    EXPECT_FALSE(app.chart());

    app.openRecent("east wing");
    // The display now comes from the file: the voltage held at the start has to return with the
    // same digits.
    EXPECT_TRUE(app.shows("229.5V  "));
    EXPECT_EQ(pointsOnChart(app), rows);
    app.rotate();
    app.suspend();
    app.resume();
    // Neither a rotated screen nor a stay in the background may lose or double points of the
    // loaded chart.
    EXPECT_EQ(pointsOnChart(app), rows);
    app.back();

    // The suffixes make each element a std::string; beside `model + "BT"`, plain literals would
    // leave the list without a single type.
    for (const std::string& text : {"Saved data"s, model + "BT", "Delete"s, "feeder-3.csv"s})
        app.tap(text);
    app.tapPicture("trash_0.png");
    app.tap("Yes");
    EXPECT_THAT(Files::list(app.dataPath(model, "")), ElementsAre());
}

TEST_P(Journey, ADropOfTheLinkKeepsTheEarlierReadings) {
    AppRig app({.model = GetParam()});
    // One value before the drop and another after it. Finding both in one file proves that the app
    // went on with the same measurement instead of starting a new one.
    app.meter().holdCurrent(1.111);
    app.connect();
    app.bluetooth().peripheral(GetParam()).isInRange = false;
    app.wait(45);
    EXPECT_FALSE(app.showsPicture("connected.png"));

    app.meter().holdCurrent(2.222);
    app.bluetooth().peripheral(GetParam()).isInRange = true;
    EXPECT_TRUE(app.waitUntil([&] { return bool(app.shows("2.222A  ")); }));
    app.saveAs("both.csv");
    EXPECT_THAT(app.readFile(app.dataPath(GetParam(), "both.csv")),
                testing::AllOf(HasSubstr("1.1110e+00"), HasSubstr("2.2220e+00")));
}

INSTANTIATE_TEST_SUITE_P(Model, Journey, testing::Values("5810", "5812"),
                         [](const auto& model) { return model.param; });

TEST(Trouble, AfterAFailedSaveTheOldFileIsWholeAndALaterSaveHasEveryReading) {
    AppRig app;
    const std::string path = app.dataPath("5810", "feeder.csv");
    const std::string folder = std::filesystem::path(path).parent_path();
    const std::string oldFile = currentTrendFile("5810", 3);
    app.writeFile(path, oldFile);
    app.connect();
    // Closes the message and then the save dialog behind it, so that the next step starts from the
    // measurement.
    const auto expectToBeTold = [&](const char* messageKey) {
        EXPECT_TRUE(app.shows(localized(messageKey)));
        app.tap("OK");
        app.tap("Cancel");
    };

    {
        // The disk is full for this block only. The message key differs from the one further down,
        // where a file blocks the folder.
        const FullDisk disk;
        app.wait(20);
        app.rotate();
        app.saveOver("feeder.csv");
        expectToBeTold("err.notsaved.held"); // and the readings of these seconds wait for room
    }
    EXPECT_EQ(app.readFile(path), oldFile);

    // Permissions do not stop root, but a file where the folder should be stops anybody.
    std::filesystem::rename(folder, folder + ".away");
    app.writeFile(folder, "in the way");
    app.saveAs("feeder.csv");
    expectToBeTold("err.notsaved");
    Files::removeFile(folder);
    std::filesystem::rename(folder + ".away", folder);

    app.saveOver("feeder.csv");
    EXPECT_FALSE(app.has<FileSaveView>());
    // Rows come once a second and the elapsed time begins at 0, so 30 rows must end with
    // ",00000:00:29,". The format fills in seconds only, which limits this check to 60 rows.
    const std::string lastElapsed = engine::format(",00000:00:%02d,", int(rowsIn(path)) - 1);
    EXPECT_GT(rowsIn(path), 25u);
    EXPECT_THAT(app.readFile(path), HasSubstr(lastElapsed));
    // The line with that time must be the last in the file. Had one second of 31 been lost, there
    // would be 30 rows, and 29 would stand in the last but one.
    EXPECT_EQ(app.readFile(path).find('\n', app.readFile(path).find(lastElapsed)), app.readFile(path).size() - 1)
        << "a second is missing";
}

TEST_F(Killed, DuringASave) {
    const auto save = [&] {
        AppRig app(options);
        app.connect();
        app.wait(20);
        app.tapPicture("save_b.png");
        app.fill(0, "feeder.csv");
        app.tap("OK");
        // The button is found and pressed before the limit is set. Only the release, which starts
        // the save, runs under it, so the process cannot die earlier over some other file.
        const engine::Vec2 yes = app.findText("Yes")->getBoundsInScene().center();
        app.press(yes);
        dieWritingBeyond(500);
        app.release(yes);
        app.wait(1);
    };
    // The statement runs in a child process, which takes the limit and the signal with it. Death
    // by a signal runs no destructors, so the folder stays, and the parent goes on to examine it.
    EXPECT_EXIT(save(), testing::KilledBySignal(SIGXFSZ), "");
    expectNothingIsHarmed();
}

TEST_F(Killed, DuringAMeasurement) {
    const auto measure = [&] {
        AppRig app(options);
        app.connect();
        // Measured from the present size of this file and set after connecting, so that the
        // process gets through its start and dies while readings are being stored.
        dieWritingBeyond(Files::getSize(Files::getWritablePath() + "ZAN5810BT.db-wal") + 50'001);
        app.wait(60);
    };
    EXPECT_EXIT(measure(), testing::KilledBySignal(SIGXFSZ), "");
    expectNothingIsHarmed();
}

TEST(Trouble, NoFileIsADeadEnd) {
    struct Case {
        const char* name;
        std::string contents;
        bool opens;
    };
    const std::string trend = currentTrendFile("5810", 3);
    std::string binary(4096, 0);
    // A default-constructed generator has a fixed seed, so each run gets the same bytes.
    std::ranges::generate(binary, std::mt19937());
    const Case cases[] = {
        {"foreign.txt", "Dear Sir,\nplease find attached\n", false},
        {"binary.csv", binary, false},
        {"cut in the head.csv", trend.substr(0, 60), false},
        {"unknown kind.csv", "ZAN5810BT,#A1,\r\nFunction,WATT/9P9W\r\n\r\nDate,Time,Elapsed time,\r\n", false},
        {"no rows.csv", currentTrendFile("5810", 0), true},
        {"cut in a row.csv", trend.substr(0, trend.size() - 30), true},
    };
    AppRig app;
    app.writeFile(app.dataPath("5810", "empty.csv"), "");
    app.writeFile(app.dataPath("5810", "folder/inside.csv"), trend);
    for (const Case& file : cases)
        app.writeFile(app.dataPath("5810", file.name), file.contents);
    app.start();
    // Neither an empty file nor a folder or its contents may appear in the list.
    EXPECT_FALSE(app.shows("empty.csv") || app.shows("folder") || app.shows("inside.csv"));

    for (const Case& file : cases) {
        SCOPED_TRACE(file.name);
        app.tap(file.name);
        // Two bools that must differ: the error is shown exactly when the file is not expected to
        // open. A file cut in the middle of a row still opens.
        EXPECT_NE(bool(app.shows(localized("err.openerror"))), file.opens);
        if (!file.opens)
            app.tap("OK");
        EXPECT_FALSE(app.has<ModalLayer>());
        app.back();
    }
}

TEST(Trouble, APipeWhereAFileWasListedCannotBeOpenedAndHoldsNothingUp) {
    AppRig app;
    const std::string path = app.dataPath("5810", "plain.csv");
    app.writeFile(path, currentTrendFile("5810", 3));
    app.start();
    ASSERT_TRUE(app.shows("plain.csv"));
    // The swap happens after the list has been shown, so the tap goes to an entry whose file has
    // since become a pipe.
    ASSERT_TRUE(Files::removeFile(path));
    PipeInPlace pipe(path);

    app.tap("plain.csv");
    // Kept for later instead of asserted at once, so that the message is closed and the pipe
    // examined in either case. Opening a pipe to read normally blocks until somebody opens it to
    // write, and an app that did so would hang.
    const bool refused = app.shows(localized("err.openerror"));
    if (refused)
        app.tap("OK");
    app.wait(1);
    EXPECT_TRUE(refused);
    EXPECT_FALSE(pipe.wasWaitedOn());
    EXPECT_FALSE(app.has<ModalLayer>());
    app.back();
    EXPECT_TRUE(app.shows("plain.csv"));
}

namespace {

std::string replaceQuestion(const std::string& name) {
    return engine::format(LocalizedString::getString("save.replace"), name.c_str());
}

/// Types the name and the comment into the save dialog, and presses OK.
void trySaving(AppRig& app, const std::string& name, const std::string& comment = {}) {
    app.tapPicture("save_b.png");
    app.fill(0, name);
    app.fill(1, comment);
    // What comes up next, be it the question, an error or nothing, is left to the caller.
    app.tap("OK");
}

} // namespace

TEST(SavingOver, AFileIsReplacedOnlyWhenTheUserSaysYes) {
    AppRig app;
    app.connect();
    // The first file is one of power, so its Function line tells it apart from the file of
    // currents that replaces it.
    app.meter().turnDial(Function::WATT);
    app.wait(10);
    app.saveAs("dup.csv", "feeder 3");
    const std::string path = app.dataPath("5810", "dup.csv");
    const std::string powerFile = app.readFile(path);
    ASSERT_THAT(powerFile, HasSubstr("Function,WATT/"));

    app.meter().turnDial(Function::ACA);
    app.meter().holdCurrent(1.111);
    app.wait(10);
    trySaving(app, "dup.csv", "east wing");
    ASSERT_TRUE(app.shows(replaceQuestion("dup.csv")));
    EXPECT_FALSE(app.has<FileSaveView>());
    app.meter().holdCurrent(2.222); // The measurement goes on while the question is up.
    app.wait(5);
    EXPECT_EQ(app.readFile(path), powerFile);

    app.tap("No");
    EXPECT_EQ(app.readFile(path), powerFile);
    // "No" leads back to the save dialog with the name and the comment still filled in, so that OK
    // alone asks again.
    ASSERT_TRUE(app.has<FileSaveView>());
    EXPECT_TRUE(app.shows("dup.csv"));
    EXPECT_TRUE(app.shows("east wing"));

    app.tap("OK");
    ASSERT_TRUE(app.shows(replaceQuestion("dup.csv")));
    app.tap("Yes");
    ASSERT_TRUE(app.waitUntil([&] { return !app.has<ModalLayer>(); }));
    const std::string currentFile = app.readFile(path);
    // 2.222 was held only after the question had come up. Its presence shows that the file
    // contains the readings taken while the user was deciding.
    EXPECT_THAT(currentFile, testing::AllOf(HasSubstr("Function,ACA\r\n"), HasSubstr("FileComment,east wing\r\n"),
                                            HasSubstr("1.1110e+00"), HasSubstr("2.2220e+00")));
    EXPECT_THAT(Files::list(app.dataPath("5810", "")), ElementsAre(path));
}

TEST(SavingOver, OnlyTheNameOfTheFileItselfIsAskedAbout) {
    AppRig app;
    const std::string path = app.dataPath("5810", "dup.csv");
    const std::string oldFile = currentTrendFile("5810", 3);
    app.writeFile(path, oldFile);
    app.connect();
    const struct {
        const char* typed;
        const char* asked; ///< The name in the question, if there is one.
    } cases[] = {
        {"dup.csv", "dup.csv"},   {" 'dup.csv'; ", "dup.csv"}, // as the dialog trims it
        {"dup", nullptr},                                      // nothing adds ".csv"
        {"Dup.csv", nullptr},                                  // another file on a disk that tells capitals apart
        {"dup.csv.csv", nullptr},
    };
    for (const auto& [typed, asked] : cases) {
        SCOPED_TRACE(typed);
        trySaving(app, typed);
        if (asked) {
            // The question must give the name as it will be used: " 'dup.csv'; " is asked about as
            // "dup.csv".
            EXPECT_TRUE(app.shows(replaceQuestion(asked)));
            app.tap("No");
            app.tap("Cancel");
        } else {
            EXPECT_FALSE(app.has<MessageBox>());
            ASSERT_TRUE(app.waitUntil([&] { return !app.has<ModalLayer>(); }));
        }
        EXPECT_EQ(app.readFile(path), oldFile);
    }
    // The names that raised no question became files exactly as typed.
    EXPECT_TRUE(Files::exists(app.dataPath("5810", "dup")) && Files::exists(app.dataPath("5810", "Dup.csv")));
}

TEST(SavingOver, AFileThatTurnsUpDuringASaveIsAskedAboutAndKept) {
    AppRig app;
    const std::string path = app.dataPath("5810", "dup.csv");
    app.connect();
    app.wait(10);
    // Into a free name, or over a file that another program moved away while the question was up.
    for (const bool overOneThatWent : {false, true}) {
        SCOPED_TRACE(overOneThatWent ? "over one that went" : "into a free name");
        if (overOneThatWent)
            app.writeFile(path, "old");
        // Plays another program: as soon as the busy layer is up and the name is free, a file
        // appears there. It therefore comes after the check that decided whether to ask, and
        // before the save is finished.
        app.alongside = [&](double) {
            if (app.has<ModalBusy>() && !Files::exists(path))
                Sandbox::writeFile(path, "copied in meanwhile");
        };
        trySaving(app, "dup.csv");
        if (overOneThatWent) {
            ASSERT_TRUE(app.shows(replaceQuestion("dup.csv")));
            // The user is about to say yes to replacing "old", which is gone by then. That answer
            // must not count for the file that turns up in its place.
            std::filesystem::remove(path);
            app.tap("Yes");
        }
        ASSERT_TRUE(app.waitUntil([&] { return bool(app.shows(replaceQuestion("dup.csv"))); }));
        // The other program stops here, so the second "Yes" meets just the file that the question
        // was about.
        app.alongside = nullptr;
        EXPECT_EQ(app.readFile(path), "copied in meanwhile");
        // While the question waits, no temporary file of the interrupted save may lie beside the
        // foreign one.
        EXPECT_THAT(Files::list(app.dataPath("5810", "")), ElementsAre(path));

        app.tap("Yes");
        ASSERT_TRUE(app.waitUntil([&] { return !app.has<ModalLayer>(); }));
        EXPECT_THAT(app.readFile(path), HasSubstr("Function,ACA\r\n"));
    }
}

TEST(SavingOver, AFolderOfTheNameIsNotOfferedToBeReplaced) {
    AppRig app;
    const std::string folder = app.dataPath("5810", "dup.csv");
    ASSERT_TRUE(Files::createDirectory(folder));
    app.connect();
    app.wait(10);
    trySaving(app, "dup.csv");
    // A folder cannot be replaced by a file, so the save ends in an error and not in a question.
    // The folder has to be there afterwards; the trailing slash in the listing marks it as one.
    ASSERT_TRUE(app.waitUntil([&] { return bool(app.shows(localized("err.notsaved"))); }));
    EXPECT_FALSE(app.shows(replaceQuestion("dup.csv")));
    EXPECT_THAT(Files::list(app.dataPath("5810", "")), ElementsAre(folder + "/"));
}

TEST(SavingOver, ALinkOfTheNameIsAskedAboutAndOnlyTheLinkIsReplaced) {
    AppRig app;
    const std::string path = app.dataPath("5810", "dup.csv");
    const std::string elsewhere = app.dataPath("5812", "theirs.csv");
    const std::string gone = app.dataPath("5812", "gone.csv");
    app.writeFile(elsewhere, "theirs");
    app.connect();
    app.wait(10);
    // The first link points to nothing and the second to a real file. A check that follows links
    // would take the first name for free, yet it must raise the question too.
    for (const std::string& target : {gone, elsewhere}) {
        // On the first round there is nothing to remove, which is no error; on the second this
        // clears the file just saved.
        std::filesystem::remove(path);
        std::filesystem::create_symlink(target, path);
        trySaving(app, "dup.csv");
        ASSERT_TRUE(app.waitUntil([&] { return bool(app.shows(replaceQuestion("dup.csv"))); })) << target;
        app.tap("Yes");
        ASSERT_TRUE(app.waitUntil([&] { return !app.has<ModalLayer>(); })) << target;
        // A save that wrote through the link would leave it standing and change "theirs.csv" or
        // create "gone.csv". The checks after the loop rule out both.
        EXPECT_FALSE(std::filesystem::is_symlink(path)) << target;
        EXPECT_THAT(app.readFile(path), HasSubstr("Function,")) << target;
    }
    EXPECT_EQ(app.readFile(elsewhere), "theirs");
    EXPECT_FALSE(Files::exists(gone));
}

struct QuestionCase {
    const char* language;
    engine::Size window;
    std::string name;
};

class Question : public testing::TestWithParam<QuestionCase> {};

TEST_P(Question, NamesEvenALongFileWithinTheScreen) {
    const auto& [language, window, name] = GetParam();
    AppRig app({.language = language, .window = window});
    app.writeFile(app.dataPath("5810", name), currentTrendFile("5810", 3));
    app.connect();
    trySaving(app, name);
    ASSERT_TRUE(app.has<MessageBox>());
    std::string picture = testing::UnitTest::GetInstance()->current_test_info()->name();
    // The name of a parameterized test contains a slash, which would be taken for a folder in the
    // picture's path.
    std::ranges::replace(picture, '/', '-');
    app.screenshot("replace-" + picture);

    const engine::Rect screen = engine::director().getVisibleRect();
    // Walks the whole message box with a stack of its own, so that labels at any depth are
    // checked. Two opposite corners inside the screen are enough for an upright rectangle.
    std::vector<engine::Node*> nodes{app.findAll<MessageBox>()[0]};
    while (!nodes.empty()) {
        engine::Node* node = nodes.back();
        nodes.pop_back();
        for (const auto& child : node->getChildren())
            nodes.push_back(child.get());
        if (const auto* label = dynamic_cast<engine::Label*>(node)) {
            const engine::Rect bounds = label->getBoundsInScene();
            EXPECT_TRUE(screen.contains(bounds.origin) && screen.contains(bounds.farCorner())) << label->getString();
        }
    }
    app.tap(localized("msgbox.no"));
    EXPECT_TRUE(app.has<FileSaveView>());
}

INSTANTIATE_TEST_SUITE_P(
    SavingOver, Question,
    testing::Values(
        QuestionCase{"en", {540, 960}, std::string(92, 'w') + ".csv"}, QuestionCase{"en", {800, 480}, "dup.csv"},
        QuestionCase{"ja", {960, 540}, "dup.csv"},
        QuestionCase{"ja", {540, 960}, "東棟第三配電盤の主幹ブレーカーの二次側で三月九日の午後に測った電流の記録.csv"}),
    [](const testing::TestParamInfo<QuestionCase>& info) {
        // GoogleTest wants parameter names that are unique and made of letters, digits and
        // underscores, so the file name itself cannot serve. size() counts bytes: "dup.csv" has 7
        // and is short, while the 92 letters with ".csv" make 96. The first case is thus called
        // "en_540x960_long".
        const QuestionCase& question = info.param;
        return engine::format("%s_%dx%d_%s", question.language, int(question.window.width), int(question.window.height),
                              question.name.size() > 20 ? "long" : "short");
    });
