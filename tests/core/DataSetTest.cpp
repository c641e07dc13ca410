/*
 * Checks how measurement files are read, rewritten, renamed, deleted and listed, on real files in
 * a sandbox folder. BTData holds what a file's header says and, for records it wrote itself, the
 * rows; BTData::Rewrite makes a new file step by step and puts it in place at the end;
 * BTDataManager lists the data sets of each model; LineStream reads lines below them. Two rules
 * run through the tests: a file is changed whole or not at all, and nothing that another program
 * put there is lost. The stamp taken at the last read is how a data set knows its file again.
 */
#include "core/bridge/PendingFile.h"
#include "core/datasets/BTDataManager.h"
#include "core/datasets/DataFile.h"
#include "core/datasets/Rewrite.h"
#include "engine/base/Files.h"
#include "tests/rig/Sandbox.h"

#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <utime.h>

using namespace btframework;
using namespace std::string_literals;
using engine::Files;
using engine::Removal;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Model, serial number and address, then one line per property, ended by an empty line. The
// function is HARM/ACA because with plain ACA the ExtInfo line would not be written again.
const std::string HEAD = "ZAN5810BT,#A1,00:11\r\nFunction,HARM/ACA\r\nFileComment,old\r\nExtInfo,50Hz\r\n\r\n";
const std::string TITLES = "Date,Time,Elapsed time,ACA[A],\r\n";
const std::string ROW = "2024/03/07,09:05:01,00000:00:00,1.5000e+00,\r\n";

// Most tests work on one file, a.csv, in the folder of model 5810. open() takes it as it is, and
// withFile() writes it first.
class DataSet : public testing::Test, protected Sandbox {
protected:
    std::string path(const std::string& name) const { return dataPath("5810", name); }

    BTData* open(const std::string& name) const {
        // Makes the folder but no file, so a test can begin with a data set whose file is missing.
        Files::createDirectory(path(""));
        return BTData::create("5810", "ZAN5810BT", name, documents() + "/Ampello/");
    }

    BTData* withFile(const std::string& contents) const {
        writeFile(path("a.csv"), contents);
        return open("a.csv");
    }

    /// Files with lines that a rewrite would not write again, and what they hold.
    static std::vector<std::pair<const char*, std::string>> filesThatNoRewriteKeeps() {
        const std::string head = "ZAN5810BT,#A1,00:11\r\nFunction,ACA\r\nFileComment,old\r\n\r\n";
        std::string readings = head + TITLES;
        // A row is 45 bytes, so 200 of them make 9000, and rows are left below when the first 4096
        // bytes are zeroed.
        for (int row = 0; row < 200; ++row)
            readings += ROW;
        // The mark of little-endian UTF-16. The text is plain ASCII, so a NUL after each byte is
        // the whole conversion.
        std::string utf16 = "\xFF\xFE";
        for (const char c : readings)
            utf16 += {c, '\0'};
        // Each entry breaks one thing that a rewrite expects, so that a failure points to its
        // cause. The s after the first literal keeps what follows the NUL; without it the text
        // would end there.
        return {
            {"a NUL in the comment line",
             "ZAN5810BT,#A1,00:11\r\nFunction,ACA\r\nFileComment,o\0ld\r\n\r\n"s + TITLES + ROW},
            {"its first 4 KB zeroed", std::string(4096, '\0') + readings.substr(4096)},
            {"line ends of CR alone", std::regex_replace(readings, std::regex("\r\n"), "\r")},
            {"UTF-16, as a spreadsheet saves it", utf16},
            {"semicolons in the titles",
             head + "Date;Time;Elapsed time;ACA[A];\r\n2024/03/07;09:05:01;00000:00:00;1.5;\r\n"},
            {"quoted titles", head + "\"Date\",\"Time\",\"Elapsed time\",\"ACA[A]\",\r\n" + ROW},
            {"header lines of the user's own",
             "ZAN5810BT,#A1,00:11\r\nSite,Plant 2\r\nOperator,K. Ito\r\nFunction,ACA\r\nFileComment,old\r\n\r\n"
             "Note,after the repair\r\n" +
                 TITLES + ROW},
            {"the head of another model",
             "ZAN5812BT,#C3,44:55\r\nFunction,ACA\r\nFileComment,old\r\n\r\n" + TITLES + ROW},
            {"records above a second line of titles",
             head + "No,Date,Time\r\n1,2024/03/06,10:00:00\r\n" + TITLES + ROW},
            {"extra information in a file of current",
             std::regex_replace(readings, std::regex("FileComment,old\r\n"), "FileComment,old\r\nExtInfo,50Hz\r\n")},
            {"a second comment line", std::regex_replace(readings, std::regex("FileComment,old\r\n"),
                                                         "FileComment,old\r\nFileComment,older\r\n")},
        };
    }

    using Replacement = std::pair<const char*, std::function<void()>>;
    /// The two ways in which another program puts a file of its own in the place of a.csv: a synchronising program
    /// renames its finished copy into the name, and a copy writes the file over in place.
    std::array<Replacement, 2> waysOfPutting(const std::string& theirs) const {
        // The rename gives the name to a different file, while the copy keeps the file and changes
        // its contents, so a check must notice both. The rename stays first:
        // ADeletionTakesTheFileAsTheDataSetLastFoundIt takes it by index.
        return {{{"renamed into its name",
                  [this, theirs] {
                      // The copy is prepared outside the model's folder, so that it does not turn
                      // up in a listing of it.
                      writeFile(documents() + "/theirs.csv", theirs);
                      std::filesystem::rename(documents() + "/theirs.csv", path("a.csv"));
                  }},
                 {"written over in place, as a copy does", [this, theirs] { writeFile(path("a.csv"), theirs); }}}};
    }
};

class DataIndex : public testing::Test, protected Sandbox {
protected:
    // Sets the file's time by hand, as the order of the lists depends on it. The default text is
    // not empty because lists leave out empty files.
    void addFile(const std::string& model, const std::string& name, std::time_t time, const std::string& text = "x") {
        writeFile(dataPath(model, name), text);
        const utimbuf times{time, time};
        utime(dataPath(model, name).c_str(), &times);
    }

    static std::vector<std::string> names(const BTDataManager::DataList& list) {
        std::vector<std::string> result;
        for (const BTData* data : list)
            result.push_back(data->getName());
        return result;
    }
};

TEST_F(DataSet, ReadsItsHeaderLines) {
    // A byte-order mark, quotes round the first line, bare LF and a last line without an end are
    // all accepted. Blanks and a semicolon at the ends of a value go, the comma inside stays: "
    // a, b ;" becomes "a, b".
    const std::string text = "\xEF\xBB\xBF\"ZAN5810BT,#A1,00:11\"\nFunction,ACA\nFileComment,  a, b ;\nExtInfo,60Hz";
    BTData* data = withFile(text);
    EXPECT_EQ(data->getSerialNo(), "#A1");
    EXPECT_EQ(data->getAddress(), "00:11");
    EXPECT_EQ(data->kind, "ACA");
    EXPECT_EQ(data->getComment(), "a, b");
    EXPECT_EQ(data->extInfo, "60Hz");
    std::int64_t size = 0;
    data->getFileInfo(nullptr, &size);
    EXPECT_EQ(size, std::ssize(text));

    writeFile(data->path, "ZAN5810BT,#B2\nFunction,\n");
    EXPECT_EQ(data->getComment(), "a, b");
    EXPECT_EQ(data->kind, "ACA") << "a fresh data set does not read its file again";
    // A new load takes what the file says and leaves the rest: the first line has no address now,
    // so the old one stays, while the Function line is there but empty, so the kind becomes empty.
    data->load();
    EXPECT_EQ(data->getSerialNo(), "#B2");
    EXPECT_EQ(data->getAddress(), "00:11");
    EXPECT_EQ(data->kind, "");
}

TEST_F(DataSet, TakesHeaderLinesOnlyFromAboveTheRows) {
    // The same words as in a header, but below the titles, where they are rows like others: one
    // row, these four and another row make the 6 counted below.
    const std::string lookalikes = "ZAN5810BT,#X9,99:99\r\nFunction,ACV\r\nFileComment,row\r\nExtInfo,60Hz\r\n";
    BTData* data = withFile(HEAD + TITLES + ROW + lookalikes + ROW);
    EXPECT_EQ(data->getSerialNo(), "#A1");
    EXPECT_EQ(data->getAddress(), "00:11");
    EXPECT_EQ(data->kind, "HARM/ACA");
    EXPECT_EQ(data->extInfo, "50Hz");
    EXPECT_EQ(data->getComment(), "old");
    EXPECT_EQ(data->getRecordCount(), 6);

    // The file's own name is allowed as the new name; then just the comment changes.
    ASSERT_TRUE(data->setName("a.csv", "new"));
    EXPECT_EQ(open("a.csv")->getComment(), "new");
}

TEST_F(DataSet, CountsItsRows) {
    // An empty line and one without a comma are no rows, but a last row cut short is one: two rows
    // and "cut,sho" give 3. A NUL ends the count, so of two rows around it the first counts.
    // Titles without header lines above them give 0.
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {HEAD, 0},
        {HEAD + TITLES, 0},
        {HEAD + TITLES + ROW, 1},
        {HEAD + TITLES + ROW + "\r\nno comma\r\n" + ROW + "cut,sho", 3},
        {HEAD + TITLES + ROW + "\0"s + ROW, 1},
        {TITLES + ROW + ROW, 0},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(withFile(text)->getRecordCount(), count) << text;
}

TEST_F(DataSet, WritesTheGenericLayoutOnceThereIsSomethingToKeep) {
    BTData* data = open("a.csv");
    data->setDeviceInfo("#A1", "00:11");
    data->setExtInfo("50Hz");
    // Setting properties writes into a file that exists but does not create one, so a measurement
    // that never gets a record leaves nothing behind.
    EXPECT_FALSE(Files::exists(data->path));

    data->records.assign({"zero", "one", "two", "three", "four"});
    // Takes indices, not the numbers in the file: 1 and 3 are "one" and "three". The rows left are
    // numbered afresh from 1 when they are written.
    data->records.remove({1, 3});
    EXPECT_TRUE(data->flash());
    EXPECT_EQ(readFile(data->path),
              "ZAN5810BT,#A1,00:11\r\nFileComment,\r\nExtInfo,50Hz\r\n"
              "No,Date,Time,Function,Result,Value,Unit,Value2,Unit2,Noise,Latitude,Longitude,Comment1,Comment2,"
              "SerialNo\r\n1,zero\r\n2,two\r\n3,four\r\n");
    EXPECT_EQ(data->records.size(), 3U);
    data->load();
    // Loading forgets the records in memory and does not read them back from the file;
    // RecordsThatItNeverHeldAreNotWrittenOver rests on that.
    EXPECT_THAT(data->records, IsEmpty());
}

TEST_F(DataSet, KeepsExportedRowsWhenItsHeaderOrNameChanges) {
    BTData* data = withFile(HEAD + TITLES + ROW + ROW);
    // These calls write the file at once, each as a rewrite that carries the rows along.
    data->setExtInfo("60Hz");
    data->setDeviceInfo("#B2", "22:33");
    ASSERT_TRUE(data->setName("a.csv", "in place"));
    EXPECT_EQ(open("a.csv")->getComment(), "in place");
    ASSERT_TRUE(data->setName("b.csv", "new"));

    EXPECT_EQ(readFile(path("b.csv")),
              "ZAN5810BT,#B2,22:33\r\nFunction,HARM/ACA\r\nFileComment,new\r\nExtInfo,60Hz\r\n\r\n" + TITLES + ROW +
                  ROW);
    // The old file is gone and no half-written one is left.
    EXPECT_THAT(Files::list(path("")), ElementsAre(data->path));
    EXPECT_EQ(data->getName(), "b.csv");
    EXPECT_EQ(data->getRecordCount(), 2);

    const std::string current = "ZAN5810BT,#A1,00:11\r\nFunction,ACA\r\nFileComment,\r\n\r\n" + TITLES + ROW;
    withFile(current)->setExtInfo("60Hz");
    // A file of plain current has no ExtInfo line, so the setting changes no byte of it.
    EXPECT_EQ(readFile(path("a.csv")), current);
}

TEST_F(DataSet, ARenameThatCannotBeDoneChangesNothing) {
    BTData* data = withFile(HEAD + TITLES + ROW);
    writeFile(path("other.csv"), "other");
    // A name that is taken, an empty one, and names that lead out of the folder.
    for (const char* name : {"other.csv", "", "..", "../b.csv"})
        EXPECT_FALSE(data->setName(name, "new")) << name;
    {
        const FullDisk full;
        EXPECT_FALSE(data->setName("b.csv", "new"));
    }
    EXPECT_EQ(data->path, path("a.csv"));
    EXPECT_EQ(data->getComment(), "old");
    EXPECT_EQ(readFile(path("a.csv")), HEAD + TITLES + ROW);
    EXPECT_EQ(readFile(path("other.csv")), "other");
    // A leftover of the failed write would be a third file.
    EXPECT_EQ(Files::list(path("")).size(), 2U);
}

TEST_F(DataSet, ARewriteThatWouldLoseLinesLeavesTheFileAsItWas) {
    const auto files = filesThatNoRewriteKeeps();
    // Each function returns false when the rewrite was refused, as the loop below expects.
    const std::pair<const char*, std::function<bool(BTData&)>> rewrites[] = {
        {"a rename", [](BTData& data) { return data.setName("b.csv", "new"); }},
        {"a new comment", [](BTData& data) { return data.setName("a.csv", "new"); }},
        {"a flash", [](BTData& data) { return data.flash(); }},
        {"a rename across frames",
         [this](BTData& data) {
             const std::unique_ptr<BTData::Rewrite> rename = data.beginRename("b.csv", "new");
             while (rename->step())
                 awaitTheDisk();
             // False just when the rewrite failed because lines would be lost. A failure for
             // another reason gives true and so fails the test, instead of passing for the refusal
             // that is meant.
             return rename->succeeded() || !rename->wouldLoseLines();
         }},
    };
    for (const auto& [file, text] : files) {
        for (const auto& [rewrite, run] : rewrites) {
            // Writes the file anew for each rewrite, so that none works on what the one before
            // left.
            BTData* data = withFile(text);
            EXPECT_FALSE(run(*data)) << rewrite << " of a file with " << file;
            EXPECT_EQ(readFile(path("a.csv")), text) << rewrite << " of a file with " << file;
            EXPECT_THAT(Files::list(path("")), ElementsAre(path("a.csv"))) << rewrite << " of a file with " << file;
            EXPECT_EQ(data->path, path("a.csv"));
        }
    }
}

TEST_F(DataSet, ARenameThatLeavesTheCommentTakesTheFileAsItIsWhateverItHolds) {
    const std::pair<const char*, std::function<bool(BTData&)>> renames[] = {
        {"a rename", [](BTData& data) { return data.setName("b.csv", data.readComment()); }},
        {"a rename across frames",
         [this](BTData& data) {
             const std::unique_ptr<BTData::Rewrite> rename = data.beginRename("b.csv", data.readComment());
             while (rename->step())
                 awaitTheDisk();
             return rename->succeeded();
         }},
    };
    for (const auto& [file, text] : filesThatNoRewriteKeeps()) {
        for (const auto& [rename, run] : renames) {
            SCOPED_TRACE(rename + " of a file with "s + file);
            // The round before left its result here, and a rename onto a name in use is refused.
            Files::removeFile(path("b.csv"));
            BTData* data = withFile(text);
            const std::string comment = data->getComment();
            const std::int64_t count = data->getRecordCount();
            ASSERT_TRUE(run(*data));
            EXPECT_TRUE(readFile(path("b.csv")) == text) << "byte for byte"; // some are too long to print
            EXPECT_THAT(Files::list(path("")), ElementsAre(path("b.csv")));
            EXPECT_EQ(data->path, path("b.csv"));
            EXPECT_EQ(data->getComment(), comment);
            EXPECT_EQ(data->getRecordCount(), count);
            // The data set knows the copy as the file it last read. With the old stamp, the next
            // rewrite would take it for a file that another program put there.
            EXPECT_EQ(data->stampRead(), datafile::stampOf(path("b.csv")));

            // The copy is no more the data set's own than the old file was.
            const std::unique_ptr<BTData::Rewrite> another = data->beginRename("c.csv", "new");
            while (another->step())
                awaitTheDisk();
            EXPECT_TRUE(another->wouldLoseLines());
            EXPECT_TRUE(readFile(path("b.csv")) == text);
            EXPECT_THAT(Files::list(path("")), ElementsAre(path("b.csv")));
        }
    }

    // The data set's own records stay its own in the copy, and another program's file tells what it says of itself.
    Files::removeFile(path("b.csv"));
    BTData* writer = open("a.csv");
    // An empty comment is what this data set already has, so the rename below is a plain copy. The
    // flash after it must still write both records, "zero" from before the rename and "one" from
    // after it.
    writer->records.assign({"zero"});
    ASSERT_TRUE(writer->flash());
    ASSERT_TRUE(writer->setName("b.csv", ""));
    writer->records.push_back("one");
    EXPECT_TRUE(writer->flash());
    EXPECT_THAT(readFile(path("b.csv")), testing::EndsWith("\r\n1,zero\r\n2,one\r\n"));

    Files::removeFile(path("b.csv"));
    const std::string theirs = "ZAN5810BT,#C3,44:55\r\nFunction,WATT/1P2W\r\nFileComment,theirs\r\n\r\n" + TITLES + ROW;
    BTData* data = withFile(HEAD + TITLES + ROW);
    writeFile(path("a.csv"), theirs);
    // "old" is what the data set last read, although the file says "theirs" by now. As the comment
    // asked for is no new one, the other program's file is moved as it is, and the data set takes
    // over its header.
    ASSERT_TRUE(data->setName("b.csv", "old"));
    EXPECT_EQ(readFile(path("b.csv")), theirs);
    EXPECT_EQ(data->kind, "WATT/1P2W");
    EXPECT_EQ(data->getSerialNo(), "#C3");
    EXPECT_EQ(data->getComment(), "theirs");
}

TEST_F(DataSet, AFileOfHeaderLinesAloneIsStillRenamed) {
    BTData* empty = open("a.csv");
    // There is no file yet; giving a comment creates one, with header lines and titles but no
    // records.
    ASSERT_TRUE(empty->setName("a.csv", "empty set"));
    const std::string generic = readFile(path("a.csv"));
    // None of these has a row below its header, so there is nothing that a rewrite could lose, not
    // even in a file without any text.
    const std::string files[] = {generic, "\"ZAN5810BT,#A1,00:11\"\nFunction,ACA\nFileComment,old\n", HEAD, ""};
    for (const std::string& text : files) {
        Files::removeFile(path("b.csv"));
        BTData* data = withFile(text);
        ASSERT_TRUE(data->setName("b.csv", "new")) << text;
        EXPECT_THAT(Files::list(path("")), ElementsAre(path("b.csv"))) << text;
        EXPECT_EQ(open("b.csv")->getComment(), "new") << text;
    }
}

TEST_F(DataSet, RecordsThatItNeverHeldAreNotWrittenOver) {
    BTData* writer = open("a.csv");
    writer->records.assign({"zero", "one"});
    ASSERT_TRUE(writer->flash());
    writer->records.remove({0});
    // The writer holds every record of the file, so it may write the file anew, with "one" now as
    // number 1.
    ASSERT_TRUE(writer->setName("a.csv", "mine"));
    const std::string written = readFile(path("a.csv"));
    EXPECT_THAT(written, testing::EndsWith("\r\n1,one\r\n"));

    // As after a restart, or in another list: the records are not read back.
    BTData* reader = open("a.csv");
    // This data set finds a numbered row that it does not hold. Writing its own empty list would
    // wipe it out, so both calls refuse.
    EXPECT_FALSE(reader->setName("b.csv", "theirs"));
    EXPECT_FALSE(reader->flash());
    EXPECT_EQ(readFile(path("a.csv")), written);
    EXPECT_THAT(Files::list(path("")), ElementsAre(path("a.csv")));
}

TEST_F(DataSet, ARenameOfAFileThatCannotBeReadLeavesIt) {
    // No one reads a folder as a file, not even the superuser that tests may run as.
    ASSERT_TRUE(Files::createDirectory(path("a.csv")));
    BTData* data = open("a.csv");
    EXPECT_FALSE(data->setName("b.csv", ""));
    EXPECT_TRUE(Files::exists(path("a.csv")));
    EXPECT_EQ(data->path, path("a.csv"));
}

TEST_F(DataSet, KeepsWhatAListShowsOfALongHeaderLineAndReadsTheRestWhenAsked) {
    std::string comment;
    // 300,000 rounds of three bytes make 900,000 bytes, far more than is kept in memory.
    for (int i = 0; i < 300 * 1000; ++i)
        comment += "\u00FC" + std::to_string(i % 10); // Two bytes and one, so that a cut could split a character.
    const std::string extInfo(200 * 1000, 'e');
    const std::string head = "\xEF\xBB\xBFZAN5810BT,#A1,00:11\r\nFunction,HARM/ACA\r\nFileComment," + comment +
                             "\r\nExtInfo," + extInfo + "\r\n\r\n";
    BTData* data = withFile(head + TITLES + ROW);
    // 150 bytes are 50 pairs of a two-byte and a one-byte character, so 100 characters are kept
    // and the cut falls between two of them. The ellipsis marks a comment as cut; the extra
    // information is cut without one.
    const std::string shown = comment.substr(0, 150) + "\u2026";
    EXPECT_EQ(data->getComment(), shown);
    EXPECT_EQ(data->extInfo, extInfo.substr(0, datafile::KEPT_CHARACTERS));
    // Goes back to the file for the whole text, where getComment() gives the short form kept in
    // memory.
    EXPECT_EQ(data->readComment(), comment);
    EXPECT_EQ(data->getRecordCount(), 1);

    // What the file holds beyond what is kept is written again whole.
    data->setDeviceInfo("#B2", "22:33");
    // The long lines come from the old file and not from memory. The byte-order mark is not
    // written again.
    const std::string written = "ZAN5810BT,#B2,22:33\r\nFunction,HARM/ACA\r\nFileComment," + comment + "\r\nExtInfo," +
                                extInfo + "\r\n\r\n" + TITLES + ROW;
    EXPECT_EQ(readFile(data->path), written);
    EXPECT_EQ(data->readComment(), comment) << "where the comment lies in the new file";
    // Passing getComment() instead would put the cut text with its ellipsis into the file.
    ASSERT_TRUE(data->setName("b.csv", data->readComment()));
    EXPECT_EQ(readFile(path("b.csv")), written);
    EXPECT_EQ(data->getComment(), shown);

    ASSERT_TRUE(data->setName("b.csv", "short"));
    EXPECT_EQ(data->getComment(), "short");
    EXPECT_EQ(data->readComment(), "short");
    EXPECT_EQ(open("b.csv")->getComment(), "short");
}

TEST_F(DataSet, ARenameGoesAStepAtATimeAndLeavesTheOldFileUntilTheNewOneIsWhole) {
    std::string rows;
    // 40,000 rows of 45 bytes are 1.8 MB, enough for the rewrite to need more than the three steps
    // taken below.
    for (int row = 0; row < 40 * 1000; ++row)
        rows += ROW;
    BTData* data = withFile(HEAD + TITLES + rows);
    const std::string before = readFile(path("a.csv"));

    std::unique_ptr<BTData::Rewrite> dropped = data->beginRename("b.csv", "new");
    for (int step = 0; step < 3; ++step)
        ASSERT_TRUE(dropped->step());
    // Destroying an unfinished rewrite is how it is cancelled: its new file goes, and neither the
    // old file nor the data set has changed.
    dropped.reset();
    EXPECT_THAT(Files::list(path("")), ElementsAre(path("a.csv")));
    EXPECT_EQ(readFile(path("a.csv")), before);
    EXPECT_EQ(data->getComment(), "old");

    const std::unique_ptr<BTData::Rewrite> rename = data->beginRename("b.csv", "new");
    int steps = 0;
    // step() returns true while there is more to do, which includes waiting for the disk, so the
    // loop lets the disk catch up between steps.
    while (rename->step()) {
        awaitTheDisk();
        ++steps;
        if (steps == 3) {
            EXPECT_EQ(data->getName(), "a.csv") << "the data set changes once the file is in place";
            EXPECT_THAT(Files::list(path("")), ElementsAre(path("a.csv")));
        }
    }
    ASSERT_TRUE(rename->succeeded());
    // Makes sure that the checks at the third step were reached.
    EXPECT_GT(steps, 3);
    EXPECT_THAT(Files::list(path("")), ElementsAre(path("b.csv")));
    EXPECT_EQ(readFile(path("b.csv")),
              "ZAN5810BT,#A1,00:11\r\nFunction,HARM/ACA\r\nFileComment,new\r\nExtInfo,50Hz\r\n\r\n" + TITLES + rows);
    EXPECT_EQ(data->path, path("b.csv"));
    EXPECT_EQ(data->getComment(), "new");
    EXPECT_EQ(data->getRecordCount(), 40 * 1000);
    std::int64_t size = 0;
    data->getFileInfo(nullptr, &size);
    // The size kept in the data set is that of the new file, without another load.
    EXPECT_EQ(size, std::ssize(readFile(path("b.csv"))));
}

TEST_F(DataSet, ARenameAcrossFramesReplacesNoFileThatTakesTheNewNameMeanwhile) {
    std::string rows;
    for (int row = 0; row < 40 * 1000; ++row)
        rows += ROW;
    BTData* data = withFile(HEAD + TITLES + rows);
    const std::string before = readFile(path("a.csv"));

    const std::unique_ptr<BTData::Rewrite> rename = data->beginRename("b.csv", "new");
    for (int step = 0; step < 3; ++step)
        ASSERT_TRUE(rename->step());
    // The name was free when the rename began, so a check at the start is not enough: the last
    // step must itself refuse to replace a file.
    writeFile(path("b.csv"), "theirs"); // another program's, or a copy being made
    while (rename->step())
        awaitTheDisk();
    // The finished copy is thrown away, and the data set goes on with its old file.
    EXPECT_FALSE(rename->succeeded());
    EXPECT_EQ(readFile(path("b.csv")), "theirs");
    EXPECT_TRUE(readFile(path("a.csv")) == before); // too long to print
    EXPECT_EQ(data->path, path("a.csv"));
    EXPECT_EQ(data->getComment(), "old");
}

TEST_F(DataSet, ARewriteLeavesAFileThatAnotherProgramPutsInItsPlaceMeanwhile) {
    std::string rows;
    for (int row = 0; row < 40 * 1000; ++row)
        rows += ROW;
    const std::string theirs = "ZAN5810BT,#C3,44:55\r\nFunction,ACA\r\nFileComment,theirs\r\n\r\n" + TITLES + ROW;
    const auto changes = waysOfPutting(theirs);
    using enum PendingFile::Pace;
    // A rewrite in one call takes these steps too, one after another. Across frames, a rename goes on once its file is
    // committed until the disk has it: its steps before that wait for nothing.
    const struct {
        const char* what;
        std::string name;
        // Without a value the comment is left out of it, as in a flash. "old" is the comment that
        // the file has, so those entries copy the file as it is.
        std::optional<std::string> comment;
        PendingFile::Pace pace;
        // Must be fewer than the rewrite takes in all, as each of these steps is asserted to leave
        // more to do. 2 and 3 fall while the new file is being written, 40 after it is committed.
        int changedAfter; ///< Steps.
    } rewrites[] = {
        {"a rename", "b.csv", "new", InOneCall, 2},
        {"a new comment", "a.csv", "new", InOneCall, 2},
        {"a flash", "a.csv", std::nullopt, InOneCall, 2},
        {"a rename across frames", "b.csv", "new", AcrossFrames, 3},
        {"a new comment across frames", "a.csv", "new", AcrossFrames, 3},
        {"a rename across frames, once its file is committed", "b.csv", "new", AcrossFrames, 40},
        {"a rename alone", "b.csv", "old", InOneCall, 2},
        {"a rename alone across frames", "b.csv", "old", AcrossFrames, 3},
        {"a rename alone across frames, once its file is committed", "b.csv", "old", AcrossFrames, 40},
    };
    for (const auto& [change, put] : changes) {
        for (const auto& rewrite : rewrites) {
            Files::removeFile(path("b.csv"));
            BTData* data = withFile(HEAD + TITLES + rows);
            BTData::Rewrite running(*data, rewrite.name, rewrite.comment, rewrite.pace);
            // Does not wait for the disk between steps, so a committed rename cannot get as far as
            // removing the old file.
            for (int step = 0; step < rewrite.changedAfter; ++step)
                ASSERT_TRUE(running.step()) << rewrite.what;
            put();
            while (running.step())
                awaitTheDisk();
            // At the end the rewrite compares the file under the old name with the one it read.
            // They differ, so it withdraws its own copy, even one already committed, and leaves
            // the other program's file.
            EXPECT_FALSE(running.succeeded()) << rewrite.what << " of a file " << change;
            // The two reasons for failing are kept apart: here no line was in danger of being
            // dropped.
            EXPECT_FALSE(running.wouldLoseLines()) << rewrite.what << " of a file " << change;
            EXPECT_EQ(readFile(path("a.csv")), theirs) << rewrite.what << " of a file " << change;
            EXPECT_THAT(Files::list(path("")), ElementsAre(path("a.csv"))) << rewrite.what << " of a file " << change;
            EXPECT_EQ(data->path, path("a.csv"));
            // The data set still says what it read itself; the new file is not taken in by a
            // failed rewrite.
            EXPECT_EQ(data->getComment(), "old");
        }
    }
}

TEST_F(DataSet, ARewriteOfAFileThatAnotherProgramReplacedKeepsWhatTheNewFileSays) {
    // Function and columns differ from the first file, so header lines written from memory would
    // put HARM/ACA above rows of power.
    const std::string theirs = "ZAN5810BT,#C3,44:55\r\nFunction,WATT/1P2W\r\nFileComment,theirs\r\n\r\n"
                               "Date,Time,Elapsed time,A[A],V[V],P[kW],\r\n2024/03/08,10:00:00,00000:00:00,1,2,3,\r\n";
    const std::pair<const char*, std::function<bool(BTData&)>> rewrites[] = {
        {"a rename", [](BTData& data) { return data.setName("b.csv", "renamed"); }},
        {"a new comment", [](BTData& data) { return data.setName("a.csv", "renamed"); }},
    };
    for (const auto& [rewrite, run] : rewrites) {
        Files::removeFile(path("b.csv"));
        BTData* data = withFile(HEAD + TITLES + ROW);
        ASSERT_EQ(data->kind, "HARM/ACA");
        // Here the change comes before the rewrite begins, so it is no conflict: the rewrite reads
        // the new file and works from that.
        writeFile(path("a.csv"), theirs); // as a copy or a synchronising program puts it in place
        ASSERT_TRUE(run(*data)) << rewrite;
        // "theirs" stands in the comment alone, so the expected file is the other program's with
        // that one word changed.
        EXPECT_EQ(readFile(data->path), std::regex_replace(theirs, std::regex("theirs"), "renamed")) << rewrite;
        EXPECT_EQ(data->kind, "WATT/1P2W") << rewrite;
        EXPECT_EQ(data->getSerialNo(), "#C3") << rewrite;
    }
}

TEST_F(DataSet, AFileReplacedWhileItIsReadTellsWhatTheNewOneSays) {
    std::string rows;
    for (int row = 0; row < 40 * 1000; ++row)
        rows += ROW;
    const std::string theirs =
        "ZAN5810BT,#C3,44:55\r\nFunction,WATT/1P2W\r\nFileComment,theirs\r\n\r\n" + TITLES + ROW + ROW;
    const auto replacements = waysOfPutting(theirs);
    for (const auto& [replacement, replace] : replacements) {
        SCOPED_TRACE(replacement);
        BTData* data = withFile(HEAD + TITLES + rows);
        data->beginRefresh(/*force=*/true); // Written a moment ago, so it is read.
        // Reads a first piece and reports that there is more, so the change below falls in the
        // middle of the file.
        ASSERT_TRUE(data->readSome());
        replace();
        while (data->readSome()) {
        }
        // Nothing may be mixed: had the reading gone on in the old file or kept its header, the
        // kind would be HARM/ACA or the count other than 2.
        EXPECT_EQ(data->kind, "WATT/1P2W");
        EXPECT_EQ(data->getSerialNo(), "#C3");
        EXPECT_EQ(data->getComment(), "theirs");
        EXPECT_EQ(data->getRecordCount(), 2);
        EXPECT_EQ(data->stampRead(), datafile::stampOf(path("a.csv")));
    }

    // A file that another program keeps writing holds up no reader, and tells nothing.
    BTData* data = withFile(HEAD + TITLES + rows);
    const std::optional<datafile::Stamp> before = data->stampRead();
    data->beginRefresh(/*force=*/true);
    // Adds a row after each piece read, so the file is never the same at the end of a reading as
    // at its start. The limit of 1000 turns an endless retry into a failure.
    for (int reads = 0; data->readSome(); ++reads) {
        ASSERT_LT(reads, 1000);
        std::ofstream(path("a.csv"), std::ios::app) << ROW;
    }
    EXPECT_EQ(data->kind, "HARM/ACA");
    // The old stamp stays with the old header. A newer one would make the data set take the file
    // for read.
    EXPECT_EQ(data->stampRead(), before);
}

TEST_F(DataSet, ADeletionTakesTheFileAsTheDataSetLastFoundIt) {
    const std::string theirs = "ZAN5810BT,#C3,44:55\r\nFunction,ACA\r\nFileComment,theirs\r\n\r\n" + TITLES + ROW;
    const auto putTheirs = waysOfPutting(theirs)[0].second;
    const auto nothing = [] {};
    const auto gone = [this] { Files::removeFile(path("a.csv")); };
    const struct {
        const char* found;
        // Without a value there is no file when the data set is opened.
        std::optional<std::string> contents;
        std::function<void()> meanwhile;
        // Removed also stands for a file that was gone already, as the result is what was asked
        // for. Kept means that something else is there now and was left.
        Removal removal;
    } cases[] = {
        {"read", HEAD + TITLES + ROW, nothing, Removal::Removed},
        {"read, and since gone", HEAD + TITLES + ROW, gone, Removal::Removed},
        {"empty", "", nothing, Removal::Removed},
        {"missing", std::nullopt, nothing, Removal::Removed},
        {"empty, and another program's file put in its place", "", putTheirs, Removal::Kept},
        {"missing, and another program's file put in its place", std::nullopt, putTheirs, Removal::Kept},
    };
    for (const auto& [found, contents, meanwhile, removal] : cases) {
        gone();
        // Opens the data set before the change, so that what it found and what lies there can
        // differ.
        BTData* data = contents ? withFile(*contents) : open("a.csv");
        meanwhile();
        EXPECT_EQ(data->removeFile(), removal) << found;
        EXPECT_EQ(Files::exists(path("a.csv")), removal == Removal::Kept) << found;
    }

    // Not even the folder that it found in the file's place.
    gone();
    Files::createDirectory(path("a.csv"));
    // Failed and not Kept, because nothing changed since the data set was opened: the folder was
    // there from the start.
    EXPECT_EQ(open("a.csv")->removeFile(), Removal::Failed);
    EXPECT_TRUE(std::filesystem::is_directory(path("a.csv")));
}

TEST_F(DataIndex, OrdersByTimeThenModelCommentAndName) {
    addFile("5810", "oldest", 1000);
    addFile("5812", "a", 2000);
    addFile("5810", "b", 2000, "FileComment,z");
    addFile("5810", "d", 2000);
    addFile("5810", "c", 2000);
    addFile("5812", "newest", 2001);
    addFile("5810", "empty", 3000, "");
    addFile("5810", "folder/inner", 3000);

    BTDataManager* index = BTDataManager::getInstance();
    // At time 2000 the model decides first, so "a" of 5812 comes after the three of 5810. Of
    // those, "c" and "d" have no comment and go by name, before "b" with its comment "z". The
    // empty file and the one in a subfolder are not listed.
    EXPECT_THAT(names(index->getRecentDataList(30)), ElementsAre("newest", "c", "d", "b", "a", "oldest"));
    EXPECT_THAT(names(index->getRecentDataList(1)), ElementsAre("newest"));
    EXPECT_THAT(names(index->getDataList("5812")), ElementsAre("newest", "a"));
    // The list is found by the model's ID or by its full name.
    EXPECT_THAT(names(index->getDataList("ZAN5812BT")), ElementsAre("newest", "a"));
    EXPECT_THAT(index->getModelNameList(), ElementsAre("ZAN5810BT", "ZAN5812BT")) << "the empty file counts here";
    EXPECT_THAT(index->getModelIDList(), ElementsAre("5810", "5812"));
}

TEST_F(DataIndex, LooksAtTheFoldersAgainAfterAMeasurementAndDeletesWhatItLists) {
    BTDataManager* index = BTDataManager::getInstance();
    EXPECT_TRUE(Files::exists(dataPath("5810", "")) && Files::exists(dataPath("5812", "")));

    // The Ptr keeps the data set alive here, since the index lets go of one that has no file.
    const engine::Ptr<BTData> live = index->createData("5812", "ZAN5812BT", "#A1", "00:11");
    EXPECT_EQ(live->path, dataPath("5812", "ZAN5812BT_2024-03-07-09-05-03.csv"));
    EXPECT_EQ(live->getSerialNo(), "#A1");
    addFile("5810", "saved", 1000);
    // 5812 is missing because its measurement has not written a file yet.
    EXPECT_THAT(index->getModelIDList(), ElementsAre("5810"));

    writeFile(live->path, "x");
    // The file exists by now, but the index has not listed it, and it deletes just what it lists.
    EXPECT_EQ(index->deleteData(live), Removal::Failed);
    EXPECT_TRUE(Files::exists(live->path));

    EXPECT_EQ(index->deleteData(index->getRecentDataList(1).at(0)), Removal::Removed);
    EXPECT_FALSE(Files::exists(dataPath("5810", "saved")));
    // The live file lies on the disk and is still not in the list, which was not made anew for it.
    EXPECT_THAT(index->getRecentDataList(1), IsEmpty());
}

TEST_F(DataIndex, ADeletionLeavesWhatTookTheListedFilesPlaceAndListsItAsItIs) {
    const std::string ours = HEAD + TITLES + ROW;
    const std::string theirs = "ZAN5810BT,#C3,44:55\r\nFunction,ACA\r\nFileComment,theirs\r\n\r\n" + TITLES + ROW + ROW;
    // While the question is up, a synchronising program renames its newer copy into the name, a copy writes over the
    // file in place, or a folder takes its name.
    const std::pair<const char*, std::function<void(const std::string&)>> changes[] = {
        {"renamed.csv",
         [&](const std::string& path) {
             writeFile(documents() + "/theirs.csv", theirs);
             std::filesystem::rename(documents() + "/theirs.csv", path);
         }},
        {"copied.csv", [&](const std::string& path) { writeFile(path, theirs); }},
        {"folder.csv",
         [](const std::string& path) {
             Files::removeFile(path);
             Files::createDirectory(path);
         }},
        {"gone.csv", [](const std::string& path) { Files::removeFile(path); }},
        {"plain.csv", [](const std::string&) {}},
    };
    // Equal times and contents, so the cases differ in nothing but what happens to each file
    // afterwards.
    for (const auto& [name, change] : changes)
        addFile("5810", name, 1000, ours);
    BTDataManager* index = BTDataManager::getInstance();
    const BTDataManager::DataList listed = index->getDataList("5810");
    ASSERT_EQ(listed.size(), std::size(changes));

    for (BTData* data : listed) {
        // Finds the change by name, since the order of the list is not that of the table.
        const auto change = std::ranges::find(changes, data->getName(), [](const auto& c) { return c.first; });
        change->second(data->path);
        // A file that vanished on its own counts as removed. The folder is Kept here because the
        // data set had read a file in that place.
        const Removal expected =
            data->getName() == "gone.csv" || data->getName() == "plain.csv" ? Removal::Removed : Removal::Kept;
        EXPECT_EQ(index->deleteData(data), expected) << data->getName();
    }
    EXPECT_EQ(readFile(dataPath("5810", "renamed.csv")), theirs);
    EXPECT_EQ(readFile(dataPath("5810", "copied.csv")), theirs);
    EXPECT_TRUE(std::filesystem::is_directory(dataPath("5810", "folder.csv")));
    EXPECT_FALSE(Files::exists(dataPath("5810", "plain.csv")));

    const BTDataManager::DataList now = index->getDataList("5810");
    // The list is right without a new measurement: the folder is no data set, and the two files
    // kept are read again, which gives their own comment and two rows.
    EXPECT_THAT(names(now), testing::UnorderedElementsAre("renamed.csv", "copied.csv"));
    for (BTData* data : now) {
        EXPECT_EQ(data->getComment(), "theirs") << data->getName();
        EXPECT_EQ(data->getRecordCount(), 2) << data->getName();
    }
}

TEST_F(DataIndex, ANewMeasurementLeavesAFileOfItsNameAlone) {
    // Made at the same second elsewhere, or in the hour that comes twice in autumn.
    const std::string taken = "ZAN5812BT,#OLD,66:77\r\nFunction,ACA\r\nFileComment,theirs\r\n\r\n" + TITLES + ROW;
    // Both the plain name and the one with _2 are taken, so the next free number is 3.
    addFile("5812", "ZAN5812BT_2024-03-07-09-05-03.csv", 1000, taken);
    addFile("5812", "ZAN5812BT_2024-03-07-09-05-03_2.csv", 1000, taken);

    BTDataManager* index = BTDataManager::getInstance();
    const engine::Ptr<BTData> live = index->createData("5812", "ZAN5812BT", "#A1", "00:11");
    EXPECT_EQ(live->getName(), "ZAN5812BT_2024-03-07-09-05-03_3.csv");
    // The data set starts from what it is given and not from the header of a file with a similar
    // name.
    EXPECT_EQ(live->getSerialNo(), "#A1");
    EXPECT_EQ(readFile(dataPath("5812", "ZAN5812BT_2024-03-07-09-05-03.csv")), taken);
    EXPECT_EQ(readFile(dataPath("5812", "ZAN5812BT_2024-03-07-09-05-03_2.csv")), taken);
    // The name is chosen when the measurement begins, but the file comes with the first save.
    EXPECT_FALSE(Files::exists(live->path));
}

TEST_F(DataIndex, ReadsAgainOnlyTheFilesThatChanged) {
    addFile("5810", "a.csv", 1000, HEAD + TITLES + ROW);
    addFile("5810", "b.csv", 2000, HEAD + TITLES + ROW);
    BTDataManager* index = BTDataManager::getInstance();
    EXPECT_THAT(names(index->getDataList("5810")), ElementsAre("b.csv", "a.csv"));

    // Of the same size, but written anew.
    writeFile(dataPath("5810", "a.csv"), std::regex_replace(HEAD, std::regex("old"), "new") + TITLES + ROW);
    addFile("5810", "c.csv", 3000, HEAD + TITLES + ROW + ROW);
    // Made for its effect on the index: a new measurement makes it look at the folders again when
    // it is next asked.
    index->createData("5812", "ZAN5812BT", "#A1", "00:11");
    const BTDataManager::DataList list = index->getDataList("5810");
    // The file just written has the present time and moves to the front, before c.csv at 3000 and
    // b.csv at 2000.
    ASSERT_THAT(names(list), ElementsAre("a.csv", "c.csv", "b.csv"));
    // "old" and "new" are equally long, so the size alone would not show the change.
    EXPECT_EQ(list[0]->getComment(), "new");
    EXPECT_EQ(list[1]->getRecordCount(), 2);
    EXPECT_EQ(list[2]->getComment(), "old");
}

TEST_F(DataIndex, ListsNoSaveThatHasNotFinishedWhereFilesHaveNamesWhileTheyAreWritten) {
    addFile("5810", "same.csv", 1000, HEAD + TITLES + ROW);
    // A user's own file is listed whatever its name.
    addFile("5810", "same.csv.ycebEk", 1000, HEAD + TITLES + ROW);
    // Has pending files written under a name in the folder, where a listing can come across them.
    withoutUnnamedFiles();
    PendingFile replacing(PendingFile::Pace::InOneCall);
    PendingFile kept(PendingFile::Pace::InOneCall);
    // One replaces a file that exists, the other asks to keep any older file of its name; neither
    // may show up before its commit.
    ASSERT_TRUE(replacing.begin(dataPath("5810", "same.csv")));
    ASSERT_TRUE(kept.begin(dataPath("5810", "new.csv"), OlderFile::Kept));
    ASSERT_TRUE(replacing.append(HEAD + TITLES + ROW + ROW) && kept.append(HEAD + TITLES + ROW));
    awaitTheDisk();

    // Where a kill would leave them, the unfinished files are on the disk, and no data sets.
    BTDataManager* index = BTDataManager::getInstance();
    EXPECT_THAT(names(index->getRecentDataList(30)), ElementsAre("same.csv", "same.csv.ycebEk"));
    // same.csv is still the old file with one row; the two rows of its replacement are not in
    // place yet.
    EXPECT_EQ(index->getRecentDataList(1).at(0)->getRecordCount(), 1);

    EXPECT_EQ(replacing.commitAndSettle(), FileState::Settled);
    EXPECT_EQ(kept.commitAndSettle(), FileState::Settled);
    // Makes the index look at the folder again, now that both saves are in place.
    index->createData("5812", "ZAN5812BT", "#A1", "00:11");
    const BTDataManager::DataList list = index->getDataList("5810");
    ASSERT_THAT(names(list), testing::UnorderedElementsAre("new.csv", "same.csv", "same.csv.ycebEk"));
    EXPECT_EQ(readFile(dataPath("5810", "same.csv")), HEAD + TITLES + ROW + ROW);
    EXPECT_EQ(readFile(dataPath("5810", "same.csv.ycebEk")), HEAD + TITLES + ROW);
    // Nothing else is left in the folder.
    EXPECT_THAT(
        Files::list(dataPath("5810", "")),
        ElementsAre(dataPath("5810", "new.csv"), dataPath("5810", "same.csv"), dataPath("5810", "same.csv.ycebEk")));
}

} // namespace

TEST(LineStream, ReadsAFileAPieceAtATimeAsTheBytesWouldBeRead) {
    const Sandbox sandbox;
    const std::string path = sandbox.documents() + "/lines.csv";
    const std::string longLine(datafile::LineStream::MAX_LINE + 10, 'x');
    // Lines that straddle the pieces it reads in, two too long to keep, and a last one without its line end. A call
    // skips no more than a line's worth of what is too long.
    std::string text = "\xEF\xBB\xBFhead;\r\n";
    for (int i = 0; i < 20000; ++i)
        text += "row " + std::to_string(i) + "\r\n";
    text += longLine + "\n" + longLine + longLine + "\nafter\r\ncut";
    // The NUL ends the text for the reader, so the hidden line must not come out and is left out
    // of the position checked below.
    Sandbox::writeFile(path, text + '\0' + "hidden\r\n");

    datafile::LineStream lines(path);
    ASSERT_TRUE(lines.isOpen());
    // The byte-order mark, the semicolon at the end and the CR are dropped from the line.
    EXPECT_EQ(lines.next(), "head");
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(lines.next(), "row " + std::to_string(i));
    int pauses = 0;
    std::optional<std::string_view> line;
    // No line does not yet mean the end: a call that has skipped its share of an overlong line
    // returns nothing as well, so that one call never takes long. atEnd() tells the two apart, and
    // a caller that left it out would stop before "after".
    while (!(line = lines.next()) && !lines.atEnd())
        ++pauses;
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(line, "after");
    EXPECT_TRUE(lines.lastLineEnded());
    EXPECT_EQ(lines.next(), "cut");
    // Tells a row that was cut short from a finished one, as both come back as lines.
    EXPECT_FALSE(lines.lastLineEnded());
    EXPECT_EQ(lines.next(), std::nullopt);
    EXPECT_FALSE(lines.failed());
    EXPECT_EQ(lines.position(), std::ssize(text)) << "the byte-order mark counts";

    // A position in bytes from the start of the file, mark included, at which reading can begin.
    // It must be the start of a line.
    datafile::LineStream later(path, std::int64_t(text.find("after")));
    EXPECT_EQ(later.next(), "after");

    EXPECT_FALSE(datafile::LineStream(sandbox.documents() + "/none.csv").isOpen());
}
