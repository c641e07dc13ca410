/*
 * Tests the app's calls to its platform: neutral answers where there is none, text and time
 * conversion and, above all, saving and deleting files. A save goes through begin(), append() and
 * commit() and ends with await(), which waits, or settle(), which only asks. The pieces go to a
 * writer on another thread, and the file gets its name only once it is whole. So true from
 * append() or commit() means accepted, not written. awaitTheDisk() lets the writer catch up before
 * a test looks into the folder.
 */
#include "core/bridge/NativeInterface.h"

#include "core/bridge/PendingFile.h"
#include "core/datasets/BTData.h"
#include "core/text/StringUtils.h"
#include "engine/base/Files.h"
#include "engine/base/Platform.h"
#include "tests/rig/Flushes.h"
#include "tests/rig/Sandbox.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

using namespace btframework;
using namespace std::chrono_literals;

TEST(NativeInterface, GivesNeutralValuesWithoutAPlatform) {
    EXPECT_FALSE(NativeInterface::isReady());
    EXPECT_FALSE(NativeInterface::writeToFile("text", "nowhere.csv"));
    EXPECT_FALSE(NativeInterface::discardFile("nowhere.db"));
    // Even plain ASCII gives an empty text here, not the input, since the conversion is the
    // platform's work.
    EXPECT_EQ(NativeInterface::sjis2utf8("abc", 3), "");
}

TEST(NativeInterface, TellsMethodsOfOneNameApartBySignature) {
    engine::platform::Class methods{"app/ampello/NativeInterface"};
    // Only the method that takes a text is defined. The call without arguments has the same name
    // but must not end up in it, so it gets the neutral value.
    methods.define("getCurrentLocation", [](const std::string& text) { return "near " + text; });
    EXPECT_EQ(NativeInterface::getLocationName("1,2"), "near 1,2");
    EXPECT_EQ(NativeInterface::getCurrentLocation(), "");
}

TEST(NativeInterface, AFailedWriteIsReportedAndLeavesOnlyTheOldFile) {
    Sandbox sandbox;
    const std::string path = sandbox.dataPath("5810", "盤.csv");
    EXPECT_FALSE(NativeInterface::writeToFile("no folder yet", path));

    engine::Files::createDirectory(sandbox.dataPath("5810", ""));
    EXPECT_TRUE(NativeInterface::writeToFile("old", path));
    // A small text may sit in a buffer and fail only when it is flushed, while a big one fails
    // during the writing. Both have to be reported.
    for (const size_t size : {100, 100'000}) {
        // Its scope ends with each round, so the disk has room again when the folder is checked.
        FullDisk disk(10);
        EXPECT_FALSE(NativeInterface::writeToFile(std::string(size, 'x'), path));
    }
    EXPECT_EQ(Sandbox::readFile(path), "old");
    // The folder lists the old file alone, so a failed write has also cleared away what it had
    // begun.
    EXPECT_THAT(engine::Files::list(sandbox.dataPath("5810", "")), testing::ElementsAre(path));
}

TEST(NativeInterface, AFileInPiecesIsBehindWhileMegabytesOfItWaitForTheWriter) {
    Sandbox sandbox;
    engine::Files::createDirectory(sandbox.dataPath("5810", ""));
    PendingFile file(PendingFile::Pace::AcrossFrames);
    ASSERT_TRUE(file.begin(sandbox.dataPath("5810", "long.csv")));
    const std::string piece(std::size_t{1} << 20, 'x');
    // Three megabytes are not yet too much, even if the writer has done none of them; eight are.
    // The limit lies somewhere in between.
    for (int megabytes = 0; megabytes < 3; ++megabytes)
        ASSERT_TRUE(file.append(piece));
    EXPECT_FALSE(file.isBehind());
    for (int megabytes = 3; megabytes < 8; ++megabytes)
        ASSERT_TRUE(file.append(piece));
    EXPECT_TRUE(file.isBehind()); // The writer's word comes only between frames.
    EXPECT_FALSE(file.isReadyForMore());
    // This takes in the writer's word that the pieces are done, and the file accepts more again.
    sandbox.awaitTheDisk();
    EXPECT_FALSE(file.isBehind());
    EXPECT_TRUE(file.isReadyForMore());
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(file.await(), FileState::Settled);
    EXPECT_EQ(std::ssize(Sandbox::readFile(sandbox.dataPath("5810", "long.csv"))), 8 << 20);
}

TEST(NativeInterface, ADiscardedFileFreesItsPathAtOnce) {
    Sandbox sandbox;
    const std::string path = sandbox.dataPath("5810", "a.db");
    Sandbox::writeFile(path, "old");
    EXPECT_TRUE(NativeInterface::discardFile(path));
    // The name is free as soon as the call returns, although the platform may still be busy with
    // the old content.
    EXPECT_FALSE(engine::Files::exists(path));
    // A new file there is not the one that the platform is letting go of.
    Sandbox::writeFile(path, "new");
    // A file that is not there counts as discarded, since the caller has what it wanted.
    EXPECT_TRUE(NativeInterface::discardFile(sandbox.dataPath("5810", "missing.db")));
    // Whatever was put off is done after this. Had it been tied to the name, it would have taken
    // the new file.
    sandbox.awaitTheDisk();
    EXPECT_EQ(Sandbox::readFile(path), "new");

    const std::string folder = sandbox.dataPath("5810", "folder");
    engine::Files::createDirectory(folder);
    // A folder is not a file to discard: it is refused, logged and left in place.
    EXPECT_FALSE(NativeInterface::discardFile(folder));
    EXPECT_TRUE(sandbox.logged("folder could not be deleted"));
    EXPECT_TRUE(engine::Files::exists(folder));
}

TEST(NativeInterface, AFileInPiecesTakesThePlaceOfTheOldOneOnlyWhenCommittedWhole) {
    Sandbox sandbox;
    const std::string path = sandbox.dataPath("5810", "a.csv");
    Sandbox::writeFile(path, "old");
    // Waits for the writer first, so that neither a late replacement nor a late clean-up is
    // missed. The list shows that no unfinished file is left beside the old one.
    const auto expectOnlyTheOldFile = [&] {
        sandbox.awaitTheDisk();
        EXPECT_EQ(Sandbox::readFile(path), "old");
        EXPECT_THAT(engine::Files::list(sandbox.dataPath("5810", "")), testing::ElementsAre(path));
    };

    {
        // Goes out of scope without a commit, which gives up the save and leaves the old file as
        // it was.
        PendingFile dropped(PendingFile::Pace::AcrossFrames);
        ASSERT_TRUE(dropped.begin(path));
        EXPECT_TRUE(dropped.append("new"));
    }
    expectOnlyTheOldFile();
    // A piece that meets a full disk fails on its way, and the file with it, before its commit or after.
    for (const bool heardBeforeTheCommit : {true, false}) {
        PendingFile tooBig(PendingFile::Pace::InOneCall);
        ASSERT_TRUE(tooBig.begin(path));
        const FullDisk disk(10);
        // Accepted although the disk takes only 10 bytes, because the writer has not met the end
        // of the disk yet.
        EXPECT_TRUE(tooBig.append(std::string(100, 'x')));
        if (heardBeforeTheCommit)
            sandbox.awaitTheDisk();
        // If the writer's failure has been heard, commit() refuses. If not, it accepts, and the
        // failure comes out in await(). Either way the file takes nothing more afterwards.
        EXPECT_EQ(tooBig.commit(), !heardBeforeTheCommit);
        EXPECT_EQ(tooBig.await(), FileState::Failed);
        EXPECT_FALSE(tooBig.append("x"));
        EXPECT_FALSE(tooBig.commit());
        expectOnlyTheOldFile();
        EXPECT_TRUE(sandbox.logged("a.csv could not be written"));
    }
    // No file was begun under this number: it can be neither added to nor committed, and giving it
    // up does no harm.
    EXPECT_FALSE(NativeInterface::appendToFile(12345, "x"));
    EXPECT_FALSE(NativeInterface::commitFile(12345));
    NativeInterface::abandonFile(12345);
    // A save does not create the folder, so begin() fails at once where there is none.
    EXPECT_FALSE(PendingFile(PendingFile::Pace::InOneCall).begin(sandbox.dataPath("none", "a.csv")));

    PendingFile file(PendingFile::Pace::InOneCall);
    ASSERT_TRUE(file.begin(path));
    EXPECT_TRUE(file.append("new ") && file.append("file"));
    // All pieces are written, yet the old file is still there: without the commit nothing takes
    // its place.
    expectOnlyTheOldFile();
    EXPECT_TRUE(file.commit());
    EXPECT_FALSE(file.append("more"));
    EXPECT_EQ(file.await(), FileState::Settled);
    EXPECT_EQ(Sandbox::readFile(path), "new file");
}

TEST(NativeInterface, AFileInPiecesThatKeepsAnOlderOneTakesOnlyAFreeName) {
    Sandbox sandbox;
    const std::string path = sandbox.dataPath("5810", "a.csv");
    engine::Files::createDirectory(sandbox.dataPath("5810", ""));

    PendingFile late(PendingFile::Pace::InOneCall);
    ASSERT_TRUE(late.begin(path, OlderFile::Kept));
    EXPECT_TRUE(late.append("new"));
    // The name was free at begin() and is taken now. It therefore counts at the moment when the
    // finished file gets its name, and an earlier check alone would overwrite this one.
    Sandbox::writeFile(path, "turned up meanwhile");
    // Still true, since the clash shows up only at the writer; await() has the answer.
    EXPECT_TRUE(late.commit());
    EXPECT_EQ(late.await(), FileState::Failed);
    EXPECT_EQ(Sandbox::readFile(path), "turned up meanwhile");
    EXPECT_THAT(engine::Files::list(sandbox.dataPath("5810", "")), testing::ElementsAre(path));
    EXPECT_TRUE(sandbox.logged("a.csv could not be written"));

    ASSERT_TRUE(engine::Files::removeFile(path));
    PendingFile free(PendingFile::Pace::InOneCall);
    ASSERT_TRUE(free.begin(path, OlderFile::Kept));
    EXPECT_TRUE(free.append("new ") && free.append("file") && free.commit());
    EXPECT_EQ(free.await(), FileState::Settled);
    EXPECT_EQ(Sandbox::readFile(path), "new file");
    EXPECT_THAT(engine::Files::list(sandbox.dataPath("5810", "")), testing::ElementsAre(path));
}

// As a copy or a synchronising program does it while the app rewrites the file: theirs is newer than what was read.
TEST(NativeInterface, AFileInPiecesReplacesOnlyTheOlderFileThatWasThereWhenItBegan) {
    Sandbox sandbox;
    const std::string path = sandbox.dataPath("5810", "a.csv");
    const std::string incoming = sandbox.dataPath("5810", "incoming");
    const struct {
        const char* change;
        bool hadOne; ///< A file had the name when the save began.
        std::function<void()> put;
    } changes[] = {
        {"written over in place", true, [&] { Sandbox::writeFile(path, "theirs"); }},
        {"renamed into its name", true,
         [&] {
             Sandbox::writeFile(incoming, "theirs");
             std::filesystem::rename(incoming, path);
         }},
        // The user chose to replace it, and it went before the save began.
        {"turned up where there was none", false, [&] { Sandbox::writeFile(path, "theirs"); }},
    };
    for (const auto& [change, hadOne, put] : changes) {
        SCOPED_TRACE(change);
        // Removing a file that is not there is no error. The folder stays, and the last case needs
        // that: it writes no file before begin(), which fails without a folder.
        std::filesystem::remove(path);
        if (hadOne)
            Sandbox::writeFile(path, "old");
        PendingFile file(PendingFile::Pace::InOneCall);
        ASSERT_TRUE(file.begin(path, OlderFile::Replaced));
        EXPECT_TRUE(file.append("new"));
        // Runs between begin() and commit(), so the file that the save was to replace is no longer
        // the one it saw at its start.
        put();
        EXPECT_TRUE(file.commit());
        EXPECT_EQ(file.await(), FileState::Failed);
        EXPECT_EQ(Sandbox::readFile(path), "theirs");
        EXPECT_THAT(engine::Files::list(sandbox.dataPath("5810", "")), testing::ElementsAre(path));
        // With no file at the start there is nothing to replace, so the save may only take a free
        // name, and the message is that of a name already taken.
        EXPECT_TRUE(sandbox.logged(hadOne ? "changed the file of that name meanwhile" : "File exists"));
    }
}

namespace {

/// Names in the folder, without it.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& entry : engine::Files::list(folder))
        names.push_back(entry.substr(folder.size()));
    return names;
}

/// Whatever has the name of the sub-folder where an unfinished file waits, a user's file or a link that leads anywhere
/// or to nothing, stays as it is, and files are saved and replaced beside it; so are those of the longest name that a
/// file can have.
void expectSavesWhateverHasTheUnfinishedFoldersName(Sandbox& sandbox) {
    const std::string folder = sandbox.dataPath("5810", "");
    const std::string unfinished = folder + ".unfinished";
    const std::string elsewhere = sandbox.documents() + "/elsewhere/";
    const std::pair<const char*, std::function<void()>> takers[] = {
        {"nothing", [] {}},
        {"a user's file", [&] { Sandbox::writeFile(unfinished, "mine"); }},
        {"a link to nothing", [&] { std::filesystem::create_symlink(sandbox.documents() + "/nothing", unfinished); }},
        {"a link to a folder elsewhere", [&] { std::filesystem::create_directory_symlink(elsewhere, unfinished); }},
    };
    // 83 characters of three bytes each, and ".csv": 253 bytes, of the 255 that a name may have.
    std::string longest;
    // A name so close to the limit leaves 2 bytes, so an unfinished file could hardly be named by
    // adding an ending to it.
    for (int i = 0; i < 83; ++i)
        longest += "\u96fb";
    longest += ".csv";

    engine::Files::createDirectory(elsewhere);
    for (const auto& [taker, put] : takers) {
        SCOPED_TRACE(taker);
        // Removes a link itself and not the folder that it leads to, so "elsewhere" lasts through
        // all the cases.
        std::filesystem::remove_all(folder);
        engine::Files::createDirectory(folder);
        put();
        const engine::FileStamp taken = engine::Files::stampOfName(unfinished);
        for (const std::string& name : {std::string("a.csv"), longest}) {
            // Kept has to come first, as it needs a free name. Replaced then finds the file that
            // Kept has just saved.
            for (const OlderFile older : {OlderFile::Kept, OlderFile::Replaced}) {
                const std::string text = older == OlderFile::Kept ? "new" : "replaced";
                PendingFile file(PendingFile::Pace::InOneCall);
                ASSERT_TRUE(file.begin(folder + name, older));
                EXPECT_TRUE(file.append(text) && file.commit());
                EXPECT_EQ(file.await(), FileState::Settled) << name.size() << " bytes, " << text;
                EXPECT_EQ(Sandbox::readFile(folder + name), text) << name.size() << " bytes";
            }
        }
        sandbox.awaitTheDisk();
        EXPECT_EQ(engine::Files::stampOfName(unfinished), taken);
        // With the link in place, an unfinished file written through it would turn up here.
        EXPECT_THAT(engine::Files::list(elsewhere), testing::IsEmpty());
        // Nor is anything else left, of the saves' own.
        std::vector<std::string> names = namesIn(folder);
        // If something had the name beforehand, it is expected to stay and is left out of the
        // comparison. In the first case nothing had it, so a folder left over from a save would
        // fail the test.
        if (taken.size >= 0)
            std::erase_if(names,
                          [](const std::string& name) { return name == ".unfinished" || name == ".unfinished/"; });
        EXPECT_THAT(names, testing::UnorderedElementsAre("a.csv", longest));
    }
}

} // namespace

TEST(NativeInterface, AFileInPiecesIsSavedWhateverHasTheNameOfItsUnfinishedFolder) {
    Sandbox sandbox;
    expectSavesWhateverHasTheUnfinishedFoldersName(sandbox);
}

TEST(NativeInterface, AFileInPiecesIsSavedWhateverHasTheNameOfItsUnfinishedFolderWhereFilesHaveNamesWhileWritten) {
    Sandbox sandbox;
    // Must come before the first save. The same cases then run with unfinished files that have a
    // name in the folder from the start.
    withoutUnnamedFiles();
    expectSavesWhateverHasTheUnfinishedFoldersName(sandbox);
}

// A power cut keeps a name that was given, and loses one that was removed, only once its folder is on the disk. That
// waits for the disk, so it is done on the writer's thread.
TEST(NativeInterface, ASaveARenameAndADeleteReachTheDiskNameAndAll) {
    Sandbox sandbox;
    const std::string folder = sandbox.dataPath("5810", "");
    engine::Files::createDirectory(folder);
    Flushes flushes;
    const auto expectFlushed = [&](const std::vector<std::string>& names) {
        sandbox.awaitTheDisk();
        const std::vector<Flushes::OfFolder> taken = flushes.take(folder);
        // Without a flush there would be no last one to look at below.
        ASSERT_FALSE(taken.empty());
        // The last flush is the one that counts, and it must have seen the final names: one made
        // before the renaming would not keep the new name through a power cut.
        std::vector<std::string> flushedNames = taken.back().names;
        std::erase(flushedNames, ".unfinished/"); // It goes once the save has ended.
        EXPECT_EQ(flushedNames, names);
        EXPECT_FALSE(taken.back().onTheAppsThread);
    };

    for (const OlderFile older : {OlderFile::Kept, OlderFile::Replaced}) {
        PendingFile file(PendingFile::Pace::AcrossFrames);
        ASSERT_TRUE(file.begin(folder + "a.csv", older));
        // The content is a file header that BTData can read, as the file is renamed and deleted
        // through it below.
        EXPECT_TRUE(file.append("ZAN5810BT,#A1,00:11\r\nFunction,ACA\r\nFileComment,old\r\n\r\n") && file.commit());
        EXPECT_EQ(file.await(), FileState::Settled);
        expectFlushed({"a.csv"});
    }
    const engine::Ptr<BTData> data = BTData::create("5810", "ZAN5810BT", "a.csv", sandbox.documents() + "/Ampello/");
    ASSERT_TRUE(data->setName("b.csv", "new"));
    // The old name must be gone and the new one there in the same flush; after the deletion the
    // flushed folder is empty.
    expectFlushed({"b.csv"});
    ASSERT_EQ(data->removeFile(), engine::Removal::Removed);
    expectFlushed({});
}

TEST(NativeInterface, AFileInPiecesReachesTheDiskWithoutWaitingAndOnlyThenTakesItsPlace) {
    Sandbox sandbox;
    const std::string path = sandbox.dataPath("5810", "a.csv");
    Sandbox::writeFile(path, "old");
    EXPECT_EQ(NativeInterface::settleFile(12345), FileState::Failed);

    PendingFile file(PendingFile::Pace::AcrossFrames);
    ASSERT_TRUE(file.begin(path));
    EXPECT_TRUE(file.append(std::string(1 << 20, 'x')));
    sandbox.awaitTheDisk();
    // Even with its content written, the file stays Open and the old one in place until commit().
    EXPECT_EQ(file.settle(), FileState::Open);
    EXPECT_EQ(Sandbox::readFile(path), "old");
    ASSERT_TRUE(file.commit());
    // The answer comes as a queued call, which only the event loop takes, as it does between frames.
    FileState settled = file.settle();
    EXPECT_EQ(settled, FileState::Settling);
    // Looks again every 10 ms while the event loop runs. The limit of a minute turns an answer
    // that never comes into a failure instead of a test that hangs.
    for (const QDeadlineTimer deadline(1min); settled == FileState::Settling && !deadline.hasExpired();) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
        settled = file.settle();
    }
    EXPECT_EQ(settled, FileState::Settled);
    EXPECT_EQ(Sandbox::readFile(path).size(), size_t{1} << 20);
    // The result remains and can be asked for again.
    EXPECT_EQ(file.settle(), FileState::Settled);

    // Once committed, it goes on to its place, whoever lets go of it.
    PendingFile committed(PendingFile::Pace::AcrossFrames);
    ASSERT_TRUE(committed.begin(path));
    EXPECT_TRUE(committed.append("new") && committed.commit());
    committed.abandon();
    // Failed speaks for the handle, which no longer follows a file; the file itself arrives, as
    // the next lines show.
    EXPECT_EQ(committed.settle(), FileState::Failed);
    sandbox.awaitTheDisk();
    EXPECT_EQ(Sandbox::readFile(path), "new");
}

TEST(NativeInterface, TakesWhatItCanFromATimestamp) {
    engine::platform::Class methods{"app/ampello/NativeInterface"};
    methods.define("getTimestamp", [](const std::string& echoed) { return echoed; });
    // Date and time are taken separately: with dashes the date is lost and 09:05:30 remains, but a
    // date without a time gives nothing. An untouched tm reads 1900/01/00, as its years count from
    // 1900, its months from 0 and its days from 1.
    const std::pair<const char*, const char*> cases[] = {{"2019/04/01 09:05:30", "2019/04/01 09:05:30"},
                                                         {"2019/04/01", "1900/01/00 00:00:00"},
                                                         {"2019-04-01 09:05:30", "1900/01/00 09:05:30"}};
    for (const auto& [answer, expected] : cases) {
        std::tm time{};
        NativeInterface::getTimestamp(answer, &time);
        EXPECT_EQ(StringUtils::convertLongDatetimeFormat(time), expected);
    }
}

TEST(NativeInterface, DecodesShiftJis) {
    Sandbox sandbox;
    // Four ASCII characters, a pair, a comma and a pair make 9 bytes. The last byte, 0x64, would
    // be a "d" on its own, so the decoder has to take it together with the lead byte before it.
    EXPECT_EQ(NativeInterface::sjis2utf8("12.3\x81\x8b,\x93\x64", 9), "12.3°,電");
    EXPECT_EQ(NativeInterface::sjis2utf8("", 0), "");
}
