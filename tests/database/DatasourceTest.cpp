/*
 * Checks the measurement database from outside: what is stored, refused, selected and exported,
 * and what survives closing, clearing, damage, a full disk, pipes in its place and a killed
 * process. Tests mostly send record lines through the fixture and compare the rows that come back.
 * Others change the file or its surroundings between a close and the next open, so the order of
 * those calls is part of the case. The later tests go through the lines themselves: field counts,
 * number forms, waveform scaling, and the phases of unbalanced power that several lines build up
 * together.
 */
#include "tests/database/DatabaseFixture.h"
#include "tests/rig/ForeignEntries.h"

#include <array>
#include <csignal>
#include <filesystem>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::Files;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::Pair;

namespace {

constexpr float NONE = NO_VALUE;

using Database = DatabaseFixture;
using Selecting = DatabaseFixture;

class Unbalanced : public DatabaseFixture {
protected:
    // Flattens the newest row to thirteen values: three currents, three voltages, three powers per
    // phase, then p, s, q and pf. Index 1 is therefore the second phase's current. Without rows it
    // gives the values of a default-built record, so a test that must tell the two apart looks at
    // rows() itself.
    std::vector<float> lastRow(const std::string& wiring) {
        const std::vector<WUData> records = rows<WUData>(Table::WATT_UNB, wiring);
        const WUData r = records.empty() ? WUData() : records.back();
        return {r.a1, r.a2, r.a3, r.volt1, r.volt2, r.volt3, r.p1, r.p2, r.p3, r.p, r.s, r.q, r.pf};
    }
};

using RecordLines = Unbalanced;

/// While this lives, the thread is held to the permissions of files as the app's user is, though the tests may run as
/// root.
class HeldToPermissions {
public:
    // Root passes the permission checks on files through CAP_DAC_OVERRIDE, which would make a file
    // of mode 0400 writable. Only the effective bit is cleared; the permitted one stays, and that
    // is what lets the destructor raise it again.
    HeldToPermissions() {
        EXPECT_EQ(syscall(SYS_capget, &_header, _kept.data()), 0);
        std::array<__user_cap_data_struct, 2> held = _kept;
        held[0].effective &= ~(1U << CAP_DAC_OVERRIDE);
        EXPECT_EQ(syscall(SYS_capset, &_header, held.data()), 0);
    }
    ~HeldToPermissions() { syscall(SYS_capset, &_header, _kept.data()); }
    // A copy would restore the capabilities when it ends, while the first object still counts on
    // their absence.
    HeldToPermissions(const HeldToPermissions&) = delete;
    HeldToPermissions& operator=(const HeldToPermissions&) = delete;

private:
    // The pid of 0 names the calling thread. This version of the interface passes 64 capability
    // bits as two 32-bit structs, hence the arrays of two.
    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, 2> _kept{};
};

// The waveform's record line, its insert and its files number its columns by hand.
TEST(Schema, TheWaveformsColumnsStandWhereTheirNumbersSay) {
    std::vector<std::string> names;
    for (const Column& column : schemaOf(Table::WAVE).values)
        names.push_back(column.name);
    // WAVE_DATA is the last column, so the count is its index plus one. The check is fatal because
    // the indexing below would otherwise run past the end.
    ASSERT_EQ(names.size(), size_t(WAVE_DATA) + 1);
    EXPECT_EQ(names[WAVE_F], "F");
    EXPECT_EQ(names[WAVE_RMS], "RMS");
    EXPECT_EQ(names[WAVE_RANGE], "RANGE");
    EXPECT_EQ(names[WAVE_DATA], "DATA");
}

TEST_F(Database, KeepsItsRowsUntilItIsClearedAndNeverReusesANumber) {
    addCurrent(1);
    const std::int64_t firstSeq = rows<RMSData>(Table::RMS, "ACA").at(0).seq;
    EXPECT_TRUE(source.close());
    // Closing what is already closed succeeds too.
    EXPECT_TRUE(source.close());
    // The table is dropped while the source is closed. Opening without clearing has to create it
    // again, or the PHASE line below would find no table, and it must leave the rows of RMS alone.
    tamper("drop table PHASE");
    ASSERT_TRUE(source.open(false));
    // The other model clears its own database, which must not touch the rows of this one.
    EXPECT_TRUE(Datasource5812BT().open(true));
    EXPECT_THAT(currents(), ElementsAre(1));
    EXPECT_TRUE(add("PHASE,NORMAL,1.2.3"));

    ASSERT_TRUE(source.open(true));
    EXPECT_THAT(currents(), IsEmpty());
    addCurrent(2);
    // The numbering goes on across a clearing, so a reader that remembers the last number it
    // showed does not take a new row for an old one.
    EXPECT_GT(rows<RMSData>(Table::RMS, "ACA").at(0).seq, firstSeq);
    EXPECT_FALSE(source.busy);
}

TEST_F(Database, StaysClosedAfterAFailedOpenAndThenReallyTriesAgain) {
    source.close();
    // The directory does not exist yet, so SQLite can't create the file in it, with or without
    // clearing.
    Files::setWritablePath(documents() + "/missing");
    EXPECT_FALSE(source.open(true));
    EXPECT_FALSE(source.open(false));
    std::vector<RMSData> records;
    EXPECT_FALSE(addCurrent(1));
    EXPECT_FALSE(source.selectRMS(SERIAL, "ACA", -1, 100, 1, &records));
    EXPECT_TRUE(logged("sqlite:["));
    // The failed calls must not leave the flag set.
    EXPECT_FALSE(source.busy);

    Files::createDirectory(Files::getWritablePath());
    EXPECT_TRUE(source.open(false));
    EXPECT_TRUE(addCurrent(2));
    // The row offered while the database was closed was refused for good. It does not wait for the
    // next open, unlike rows that come while the disk is full.
    EXPECT_THAT(currents(), ElementsAre(2));
}

TEST_F(Database, IsReplacedOnClearingWhereverItIsDamaged) {
    for (int second = 0; second < 1000; ++second)
        addCurrent(1, START + second);
    tamper("delete from RMS where SEQ > 300"); // Leaves free pages.
    // The last connection to close folds the write-ahead log into the main file, so the bytes read
    // next are the whole database.
    source.close();
    const std::string sound = readFile(databasePath());

    constexpr size_t DAMAGE = 4096;
    std::vector<std::string> files = {"no database", sound.substr(0, sound.size() / 2)};
    // Each round spoils another 4096 bytes, SQLite's default page size, so the damage falls in
    // turn on the header, the tables and the free pages. Some of these files still open without
    // complaint and would fail only at a later read or write.
    for (size_t at = 0; at < sound.size(); at += DAMAGE)
        files.push_back(std::string(sound).replace(at, DAMAGE, DAMAGE, '\x7F'));
    // This file is intact as far as SQLite can tell, but its RMS table lacks a column that the
    // inserts name.
    tamper("alter table RMS drop column F");
    files.push_back(readFile(databasePath()));

    for (size_t i = 0; i < files.size(); ++i) {
        writeFile(databasePath(), files[i]);
        ASSERT_TRUE(source.open(true)) << i;
        // Opening alone proves little. Storing 400 rows and reading them back uses several pages,
        // so damage that was left in the file would show here.
        for (int second = 0; second < 400; ++second)
            ASSERT_TRUE(addCurrent(2, START + second)) << i;
        EXPECT_EQ(currents(), std::vector<float>(400, 2)) << i;
        source.close();
    }
}

TEST_F(Database, IsNotReplacedWhileSomeoneElseWritesToIt) {
    addCurrent(1);
    SqliteHelper other;
    ASSERT_TRUE(other.open("ZAN5810BT.db"));
    // This takes the write lock at once, before anything is written, and holds it until the
    // commit.
    ASSERT_EQ(other.exec("begin immediate"), 0);
    EXPECT_EQ(other.exec("update RMS set RMS = ? where SERIAL = ?", "5", SERIAL), 0);
    // A failed statement gives a code other than 0 and leaves the transaction open.
    EXPECT_NE(other.exec("select * from MISSING"), 0);
    EXPECT_FALSE(source.open(true));
    EXPECT_EQ(other.exec("commit"), 0);
    other.close();

    ASSERT_TRUE(source.open(false));
    // The 5 was committed through the other connection. Had the failed clearing put a new file in
    // place, that commit would have gone to the old one and the row would be missing here.
    EXPECT_THAT(currents(), ElementsAre(5));
}

TEST_F(Database, AClearingGivesBackTheRoomOfALongMeasurement) {
    for (int second = 0; second < 20000; ++second)
        addCurrent(second, START + second);
    source.close();
    ASSERT_GT(Files::getSize(databasePath()), 400'000);
    writeFile(databasePath() + "-old", "what an earlier version left aside when it was killed while clearing");
    // The second comes before the platform has let go of the first file.
    ASSERT_TRUE(source.open(true));
    ASSERT_TRUE(source.open(true));
    EXPECT_LT(Files::getSize(databasePath()), 100'000);
    EXPECT_THAT(currents(), IsEmpty());
    EXPECT_TRUE(addCurrent(1));
    // The file put aside may be removed in the background, so the directory is listed only after
    // that has ended. The source is still open, which is why its -shm and -wal files belong to the
    // list.
    awaitTheDisk();
    EXPECT_THAT(currents(), ElementsAre(1));
    EXPECT_THAT(Files::list(Files::getWritablePath()),
                testing::UnorderedElementsAre(databasePath(), databasePath() + "-shm", databasePath() + "-wal"));
}

TEST_F(Database, AClearingEmptiesTheFileThatSomeoneElseHasOpen) {
    addCurrent(1);
    SqliteHelper other;
    ASSERT_TRUE(other.open("ZAN5810BT.db"));
    ASSERT_TRUE(source.open(true));
    EXPECT_THAT(currents(), IsEmpty());
    // The other connection was opened before the clearing and writes after it. If the clearing had
    // swapped the file, this row would land in the one that lost its name, and the source would
    // not see it. The number is START written out.
    EXPECT_EQ(
        other.exec("insert into RMS (SERIAL, TIMESTAMP, TYPE, F, RMS) values (?, 1241593689, 'ACA', 50, 2)", SERIAL),
        0);
    EXPECT_THAT(currents(), ElementsAre(2)) << "both see the same file";
    other.close();
}

// Another program's pipe where SQLite looks for a file of its own, or where an earlier version put a file aside. The
// app's user may read it but not write to it, and then SQLite turns to reading it alone.
TEST_F(Database, OpensAndClearsPastAPipeWhereItsFilesGo) {
    // The ending is added to the database's path, so an empty one means the database file itself.
    // The flag tells whether the source is opened with clearing.
    const std::pair<const char*, bool> cases[] = {{"", false},         {"", true},         {"-wal", false},
                                                  {"-wal", true},      {"-shm", false},    {"-shm", true},
                                                  {"-journal", false}, {"-journal", true}, {"-old", true}};
    for (const auto& [ending, clear] : cases) {
        SCOPED_TRACE(std::string(ending) + (clear ? " on clearing" : " on opening"));
        for (const char* before : {"-wal", "-shm", "-journal", "-old"})
            Files::removeFile(databasePath() + before);
        ASSERT_TRUE(source.open(true));
        ASSERT_TRUE(addCurrent(1));
        source.close();
        const bool inTheFilesPlace = *ending == '\0';
        if (inTheFilesPlace) {
            // The database has to leave its name before a pipe can take it.
            ASSERT_TRUE(Files::removeFile(databasePath()));
        }
        PipeInPlace pipe(databasePath() + ending, 0400);
        {
            // The capability is dropped for the opening alone; preparing the case and storing the
            // row afterwards run with the usual rights.
            const HeldToPermissions asTheUser;
            EXPECT_TRUE(source.open(clear));
        }
        EXPECT_TRUE(addCurrent(2, START + 1));
        const std::vector<float> kept = {1, 2};
        // The first row survives only when nothing was cleared and the database file kept its
        // place. With "-wal" and no clearing both rows remain; with an empty ending the first went
        // with the removed file, so only the 2 is left.
        EXPECT_EQ(currents(), clear || inTheFilesPlace ? std::vector<float>{2} : kept);
        source.close();
        // Opening a pipe blocks until someone opens its other end, so a plain open here could hang
        // the app.
        EXPECT_FALSE(pipe.wasWaitedOn());
        EXPECT_FALSE(Files::isPipeOrDevice(pipe.path()));
    }

    // A link is taken away as a name, and what it points to is left alone.
    const std::string elsewhere = documents() + "/elsewhere";
    ASSERT_TRUE(Files::createDirectory(elsewhere));
    PipeInPlace theirs(elsewhere + "/pipe");
    std::filesystem::create_symlink(theirs.path(), databasePath() + "-old");
    EXPECT_TRUE(source.open(true));
    EXPECT_FALSE(theirs.wasWaitedOn());
    EXPECT_FALSE(std::filesystem::is_symlink(databasePath() + "-old"));
    EXPECT_TRUE(Files::isPipeOrDevice(theirs.path()));
}

TEST_F(Database, KeepsEveryStoredRowThroughAKill) {
    constexpr int ROWS = 1500;
    // An SQLite connection must not be carried across a fork, so it is closed first and the child
    // opens its own.
    source.close();
    const pid_t child = fork();
    if (child == 0) {
        source.open(false);
        for (int second = 0; second < ROWS; ++second)
            addCurrent(1, START + second);
        // SIGKILL runs no destructors and no close, so a row that was held only in the process's
        // memory would be lost. It also keeps the child from running on into the rest of the test.
        std::raise(SIGKILL);
    }
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(source.open(false));
    EXPECT_EQ(currents(), std::vector<float>(ROWS, 1));
}

TEST_F(Database, StoresWhatCameWhileTheDiskWasFullOnceThereIsRoom) {
    addCurrent(1, START);
    {
        const FullDisk full;
        // False means that the row is not in the database yet. It is kept waiting, and the selects
        // show only what is stored.
        EXPECT_FALSE(addCurrent(2, START + 1));
        EXPECT_FALSE(addCurrent(3, START + 2));
        EXPECT_THAT(currents(), ElementsAre(1));
    }
    {
        // There is room for a small file, but it would lack the waiting rows.
        const FullDisk nearlyFull(1000);
        auto* data = btframework::BTData::create("5810", "ZAN5810BT", "live.csv", documents() + "/Ampello/");
        EXPECT_FALSE(source.exportFile({Table::RMS, SERIAL, "ACA"}, "part.csv", "", data));
    }
    EXPECT_TRUE(logged("sqlite:["));
    // The next row that finds room takes the waiting ones along, ahead of itself, so the order of
    // arrival is kept.
    EXPECT_TRUE(addCurrent(4, START + 3));
    EXPECT_THAT(currents(), ElementsAre(1, 2, 3, 4));
}

TEST_F(Database, SaysWhileRowsWaitForRoomAndOnceSomeAreLost) {
    constexpr int HOUR = 3600;
    addCurrent(1, START);
    EXPECT_EQ(source.storage(), Storage::Stored);
    {
        const FullDisk full;
        for (int second = 1; second <= HOUR; ++second)
            addCurrent(2, START + second);
        // 3600 rows wait at this point, and none is lost yet. One more is beyond what is held.
        EXPECT_EQ(source.storage(), Storage::Held);
        addCurrent(3, START + HOUR + 1);
        EXPECT_EQ(source.storage(), Storage::Lost);
    }
    EXPECT_TRUE(addCurrent(4, START + HOUR + 2));
    EXPECT_EQ(source.storage(), Storage::Stored);
    // 3603 rows were offered: the first, 3600 during the full hour, one too many, and the last.
    // One was lost, which leaves 3602.
    EXPECT_EQ(currents().size(), HOUR + 2);
}

TEST_F(Selecting, GivesTheNewestRowOfEachBucketAfterTheLastOneShown) {
    for (const int second : {1, 5, 10, 11, 25, 25})
        addCurrent(second, second);
    add("ACV,NORMAL,50Hz,230V", 25);
    // The quote would end a string literal if the serial were pasted into the SQL. This row and
    // the ACV row before it take the numbers 8 and 7, which are therefore missing from the results
    // below.
    source.add("#B'2", line("ACA,NORMAL,50Hz,9A", 25));
    // The clock was set back, into a bucket that earlier rows have, and then within that bucket.
    addCurrent(3, 3);
    addCurrent(2, 2);

    const auto seqAndTime = [&](std::int64_t afterSeq, int interval) {
        std::vector<RMSData> records;
        EXPECT_TRUE(source.selectRMS(SERIAL, "ACA", afterSeq, 100, interval, &records));
        std::vector<std::pair<std::int64_t, RecordTime>> pairs;
        for (const RMSData& record : records)
            pairs.emplace_back(record.seq, record.timestamp);
        return pairs;
    };
    // A bucket carries the time of its end, rounded up to the interval: 1, 5 and 10 fall to 10, 11
    // to 20, and 25 to 30. The newest row stands for each, so 3 stands for rows 1 to 3. After the
    // clock goes back, rows 9 and 10 appear separately although both belong to 10.
    EXPECT_THAT(seqAndTime(-1, 10), ElementsAre(Pair(3, 10), Pair(4, 20), Pair(6, 30), Pair(9, 10), Pair(10, 10)));
    // With an interval of 1 the times stay as they are, and of the two rows at 25 only the newer,
    // 6, is given.
    EXPECT_THAT(seqAndTime(3, 1), ElementsAre(Pair(4, 11), Pair(6, 25), Pair(9, 3), Pair(10, 2)));
    EXPECT_THAT(seqAndTime(9, 10), ElementsAre(Pair(10, 10)));
    EXPECT_THAT(seqAndTime(10, 1), IsEmpty());
}

TEST_F(Selecting, AppendsPhaseResults) {
    add("PHASE,MMA,1.2.3");
    add("PHASE,NORMAL,3.2.1", START + 1);
    // The vector starts with one element, which must still be there afterwards: 1 + 2 rows make 3.
    std::vector<PhaseData> records(1);
    ASSERT_TRUE(source.selectPHASE(SERIAL, 0, 100, 1, &records));
    ASSERT_EQ(records.size(), 3U);
    EXPECT_EQ(records[1].result, "1.2.3");
    EXPECT_EQ(records[2].result, "3.2.1");
    EXPECT_EQ(records[2].timestamp, START + 1);
}

TEST_F(Selecting, TurnsTheMetersTextsIntoSpecialValues) {
    int second = 0;
    // The unit need not be that of the function: a current line with "-230V" is stored as -230. An
    // empty text and dashes both mean that there is no value.
    for (const std::string value : {"OL", "Lo", "----", "", "0.1A", "-230V", "1e10A"})
        add("ACA,NORMAL,50Hz," + value, ++second);
    EXPECT_THAT(currents(), ElementsAre(OVER_RANGE_VALUE, UNDER_RANGE_VALUE, NONE, NONE, 0.1F, -230, 1e10F));
}

TEST_F(Selecting, AFailedStepFailsSelectAndExport) {
    for (int second = 0; second < 1000; ++second)
        addCurrent(1, START + second);
    ASSERT_TRUE(saveCurrents("a.csv"));
    const std::string saved = readFile(path("a.csv"));
    source.close();
    const std::string sound = readFile(databasePath());
    // The header and the schema at the front stay whole, so the open succeeds and the select fails
    // only on reaching the spoiled page. A select that took this for the end of the rows would
    // pass off a part as the whole.
    writeFile(databasePath(), sound.substr(0, sound.size() - 4096) + std::string(4096, '\x7F')); // The latest rows.

    ASSERT_TRUE(source.open(false));
    std::vector<RMSData> records;
    EXPECT_FALSE(source.select({Table::RMS, SERIAL, "ACA"}, &records));
    EXPECT_TRUE(logged("malformed"));
    EXPECT_FALSE(saveCurrents("a.csv"));
    // The failed export had the name of an existing file, which must keep its old content.
    EXPECT_EQ(readFile(path("a.csv")), saved);
}

TEST(MeasuredValue, HasFourSignificantDigits) {
    // The decimals follow from the rounded value: 9.9995 rounds up to 10 and so has two of them,
    // "10.00" and not "10.000". From 1000 on there are none, and further digits before the point
    // are kept, as in "100000".
    const std::pair<float, const char*> cases[] = {
        {0, "0.000"},       {9.9994F, "9.999"}, {9.9995F, "10.00"}, {-12.345F, "-12.35"},
        {99.995F, "100.0"}, {999.94F, "999.9"}, {999.95F, "1000"},  {100000, "100000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Datasource::toMeasString(value), text);
}

TEST_F(RecordLines, AreStoredOnlyWithATimeAKnownFunctionAndEnoughFields) {
    // The counts include the date, the time and DATA, which line() puts in front.
    const std::pair<std::string, size_t> fieldsNeeded[] = {
        {"ACA,mma", 7},           {"ACV,MMA", 14},       {"ACA,WAVE", 11},
        {"WATT,MEAS,3P4W", 13},   {"WATT,MMA,1P2W", 34}, {"HARM,NORMAL,ACA", 69},
        {"HARM,MMA,ACV", 258},    {"PHASE,NORMAL", 6},   {"WATT,MEAS,3P4W-UNB,1st", 10},
        {"WATT,MMA,3P3W-UNB", 7},
    };
    for (const auto& [start, count] : fieldsNeeded) {
        std::string record = line(start);
        // Fills the line up to one field short. For "ACA,mma" the line has 4 commas and needs 7
        // fields: 7 - 2 - 4 = 1 comma is added, which makes 6 fields. The comma added below makes
        // the seventh, and empty fields count.
        record.append(count - 2 - std::ranges::count(record, ','), ',');
        EXPECT_FALSE(source.add(SERIAL, record)) << start;
        EXPECT_TRUE(source.add(SERIAL, record + ",")) << start;
        EXPECT_FALSE(source.add(SERIAL, "x" + record + ",")) << start;
    }
    EXPECT_TRUE(logged("A HARM record line was refused: it has 257 of the 258 fields that it takes"));
    EXPECT_FALSE(add("SETUP,NORMAL,1,2,3"));
    EXPECT_FALSE(source.add(SERIAL, ""));

    // A day or a time beyond its range carries on into the next; a month above 13 is no time.
    ASSERT_TRUE(source.open(true));
    // February 2024 has 29 days, so its 31st becomes March 2nd. 25:61:61 is 01:00 on the next day
    // plus 61 minutes and 61 seconds, 02:02:01. The zeros come out as the day before January 1st.
    for (const std::string when : {"2024/02/31,12:00:00,", "2024/05/06,25:61:61,", "2024/00/00,12:00:00,"})
        EXPECT_TRUE(source.add(SERIAL, when + "DATA,ACA,NORMAL,50.00Hz,7A")) << when;
    EXPECT_FALSE(source.add(SERIAL, "2024/14/06,12:00:00,DATA,ACA,NORMAL,50.00Hz,8A"));
    EXPECT_TRUE(logged("A ACA record line was refused: \"2024/14/06,12:00:00\" is no date and time"));
    std::vector<std::string> times;
    for (const RMSData& record : rows<RMSData>(Table::RMS, "ACA"))
        times.push_back(formatDateTime(record.timestamp));
    EXPECT_THAT(times, ElementsAre("2024/03/02,12:00:00,", "2024/05/07,02:02:01,", "2023/12/31,12:00:00,"));
}

/// A harmonics line of every order, with `value` in place of the field's own.
std::string harmonicsWith(size_t field, const std::string& value) {
    // These start at the function, while the field number counts from the date, so the date, the
    // time and DATA are subtracted below. Field 11 is index 8 here: six leading fields, then the
    // levels of the first, second and third order. A number outside the line makes at() throw.
    std::vector<std::string> fields = {"HARM", "NORMAL", "ACA", "12.34A", "4.3%", "4.2%"};
    for (int order = 1; order <= HARMONIC_ORDERS; ++order)
        fields.push_back(engine::format("%.3fA", 12.0 / order));
    for (int order = 1; order <= HARMONIC_ORDERS; ++order)
        fields.push_back(engine::format("%.1f%%", 100.0 / order));
    fields.at(field - FUNCTION_FIELD) = value;
    std::string line;
    for (const std::string& text : fields)
        line += (line.empty() ? "" : ",") + text;
    return line;
}

TEST_F(RecordLines, AreRefusedWholeForAnyValueThatTheMeterCannotHaveWritten) {
    const std::string current = "ACA,NORMAL,50.00Hz,";
    const std::string power = "WATT,NORMAL,3P4W,1.000A,230.0V,0.230kW,0.230kVA,0.000kVar,";
    const std::string wave = "ACA,WAVE,50.00Hz,1.000A,";
    // Each line has enough fields, so it is the value that gets it refused. Several have good
    // values ahead of the bad one, which must not be kept either.
    const std::string refused[] = {
        current + "nan",
        current + "inf",
        current + "-infA",
        current + "1e-50A", // a float would hold 0
        current + "1e-40A", // or a denormal
        current + "1e39A",
        current + "0x1AA",
        current + "50Hz",
        current + "12.3kVA",
        current + "1.2.3A",
        current + "ol",
        current + "1.2\xE3\x82\xA2", // Shift_JIS read wrongly
        current + "- 1A",
        "ACA,NORMAL,50Hz%,1.000A",
        power + "0.9%,30.0",
        power + "1.00,A",
        harmonicsWith(11, "4.3%"), // the level of the third order
        harmonicsWith(45, "0.4A"), // the rate of the seventh
        harmonicsWith(5, "1.2A"),  // in place of the quantity
        "WATT,NORMAL,230.0V3P4W,1.000A,230.0V,0.230kW,0.230kVA,0.000kVar,1.00,0.0",
        wave + "100,0,5A,2,110,120",  // a scale of 0 makes no samples
        wave + "100,10,5A,2,110,1.5", // nor does a sample that is no whole number
        wave + "100,10,5A,2,110,",
        wave + "1O0,10,5A,2,110,120",
        "WATT,MEAS,3P3W-UNB,1st,1A,4%,0kW",
        "WATT,RESULT,3P3W-UNB,10kW,7kW,8kVA",
    };
    // A good line stores one row and the second phase's readings, against which the refused lines
    // are measured.
    EXPECT_TRUE(add("WATT,MEAS,3P3W-UNB,2nd,2A,5V,0kW"));
    for (const std::string& fields : refused)
        EXPECT_FALSE(add(fields)) << fields;
    EXPECT_TRUE(logged("record line was refused"));
    SqliteHelper database;
    ASSERT_TRUE(database.open("ZAN5810BT.db"));
    for (const TableSchema& table : allTables()) {
        Statement count(database.db, ("select count(*) from " + table.name).c_str());
        ASSERT_TRUE(count.step());
        // Only the good line above may have left a row, whichever table a refused line was meant
        // for.
        EXPECT_EQ(count.integer(0), table.id == Table::WATT_UNB ? 1 : 0) << table.name;
    }
    EXPECT_TRUE(database.close());

    // The phases that the refused lines named are as they were.
    EXPECT_TRUE(add("WATT,RESULT,3P3W-UNB,10kW,7kW,8kW"));
    // The 2 and the 5 come from the good line. The 1A of the refused line for the first phase is
    // absent, and the refused result has not used up the turn of this one.
    EXPECT_THAT(lastRow("3P3W-UNB"), ElementsAre(NONE, 2, NONE, NONE, 5, NONE, 7, 8, NONE, 10, NONE, NONE, NONE));
}

TEST_F(RecordLines, TakeEveryFormOfANumberThatFitsTheReadings) {
    const std::string current = "ACA,NORMAL,50.00Hz,";
    // A zero may have any exponent, so "0e-99A" is stored, while "1e-50A" is refused because its
    // digits are not zero and a float would lose them. A unit without a number means no value.
    const std::pair<std::string, float> stored[] = {
        {"12.34A", 12.34F}, {"-0.5V", -0.5F},     {"+7A", 7},    {".5A", 0.5F},  {"5.A", 5},
        {"1e10A", 1e10F},   {"2.5E-3A", 2.5e-3F}, {"0e-99A", 0}, {"-0.000A", 0}, {"A", NONE},
    };
    int second = 0;
    for (const auto& [value, number] : stored)
        EXPECT_TRUE(add(current + value, ++second)) << value;
    std::vector<float> expected;
    for (const auto& [value, number] : stored)
        expected.push_back(number);
    EXPECT_THAT(currents(), ElementsAreArray(expected));
    EXPECT_TRUE(add(harmonicsWith(FIRST_DATA_FIELD + 1, "OL")));
    EXPECT_TRUE(add("WATT,NORMAL,3P4W,1.000A,230.0V,0.230kW,0.230kVA,0.000kVar,1.00,0.0"));
}

TEST_F(RecordLines, WaveformSamplesAreScaledToThePeakOfTheRange) {
    // The fields are the zero level, the scale, the range, the number of samples and the samples.
    // A sample becomes (raw - zero) / scale * range * √2: (110 - 100) / 10 * 5 * 1.41421 =
    // 7.071068. Samples beyond the given number are ignored, a number larger than what follows
    // takes what is there, and a negative one takes none.
    const std::pair<std::string, std::vector<float>> cases[] = {
        {"100,10,5A,4,110,120,90,100,7", {7.071068F, 14.142136F, -7.071068F, 0}},
        {"100,10,5A,8,110,120", {7.071068F, 14.142136F}},
        {"-100,-10,-5,2,1,2", {71.417786F, 72.124893F}},
        {"100,10,2.5A,1,110", {3.535534F}},
        {"100,10,5A,-1,110", {}},
    };
    for (const auto& [fields, samples] : cases) {
        ASSERT_TRUE(add("ACA,WAVE,50Hz,1A," + fields));
        const auto records = rows<WAVEData>(Table::WAVE, "ACA");
        // Each round adds a waveform for the same device, function and time, and still one row is
        // found: the new one takes the place of the last.
        ASSERT_EQ(records.size(), 1U);
        EXPECT_THAT(records[0].samples, ElementsAreArray(samples)) << fields;
    }
}

TEST_F(Unbalanced, GathersThePhasesAndTakesTheResultOnlyInItsTurn) {
    const std::string result = "WATT,RESULT,3P3W-UNB,7kW,8kW,9kW";
    EXPECT_FALSE(add(result));
    // A standby line is accepted but writes no row.
    EXPECT_TRUE(add("WATT,STBY,3P3W-UNB,1st"));
    EXPECT_THAT(rows<WUData>(Table::WATT_UNB, "3P3W-UNB"), IsEmpty());

    add("WATT,MEAS,3P3W-UNB,1st,1A,2V,3kW");
    EXPECT_THAT(lastRow("3P3W-UNB"), ElementsAre(1, NONE, NONE, 2, NONE, NONE, 3, NONE, NONE, NONE, NONE, NONE, NONE));
    // With this wiring the result's turn comes after the second phase, so it is refused while only
    // the first is measured.
    EXPECT_FALSE(add(result));
    add("WATT,STBY,3P3W-UNB,2nd");
    add("WATT,MEAS,3P3W-UNB,2nd,4A,5V,6kW");
    // A result that is too short or names another wiring is refused and leaves the gathered phases
    // for the right one.
    EXPECT_FALSE(add("WATT,RESULT,3P3W-UNB,7kW,8kW"));
    EXPECT_FALSE(add("WATT,RESULT,3P4W-UNB,1,2,3,4,5,6,7"));
    EXPECT_TRUE(add(result));
    // The result's first value is the total, p = 7. The other two replace the powers measured per
    // phase, 3 and 6, with 8 and 9, while the currents and voltages stay.
    EXPECT_THAT(lastRow("3P3W-UNB"), ElementsAre(1, 4, NONE, 2, 5, NONE, 8, 9, NONE, 7, NONE, NONE, NONE));

    add("WATT,MEAS,3P3W-UNB,4th");
    // A further phase line keeps the readings per phase but drops the total, and after it the
    // result is out of turn again.
    EXPECT_THAT(lastRow("3P3W-UNB"), ElementsAre(1, 4, NONE, 2, 5, NONE, 8, 9, NONE, NONE, NONE, NONE, NONE));
    EXPECT_FALSE(add(result));
    add("WATT,STBY,3P3W-UNB,1st");
    add("WATT,OTHER,3P3W-UNB,");
    // After standby for the first phase, the next row carries nothing over from the previous
    // round. Standby writes no row itself, so the OTHER line is needed to make this visible.
    EXPECT_THAT(lastRow("3P3W-UNB"), testing::Each(NONE));
}

TEST_F(Unbalanced, PhasesOutliveTheDatasourcePerModelUntilAClearing) {
    const std::string result = "WATT,RESULT,3P3W-UNB,7kW,8kW,9kW";
    {
        Datasource5810BT beforeRebuild;
        ASSERT_TRUE(beforeRebuild.open(false));
        // This datasource is gone at the end of the block, yet the source below must still know
        // the phase it took in.
        beforeRebuild.add(SERIAL, line("WATT,MEAS,3P3W-UNB,2nd,4A,5V,6kW"));
    }
    Datasource5812BT otherModel;
    ASSERT_TRUE(otherModel.open(false));
    EXPECT_FALSE(otherModel.add(SERIAL, line(result)));
    // Clearing the other model's database must leave the phases of this one.
    ASSERT_TRUE(otherModel.open(true));

    ASSERT_TRUE(source.open(false));
    EXPECT_TRUE(add(result));
    EXPECT_EQ(lastRow("3P3W-UNB")[1], 4);
    ASSERT_TRUE(source.open(true));
    EXPECT_FALSE(add(result));
}

} // namespace
