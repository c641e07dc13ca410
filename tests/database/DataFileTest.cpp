/*
 * Runs exports and imports of CSV files against a database on disk and compares whole files,
 * stored rows and row counts. Readings go in as meter lines through add or addCurrent, or as SQL
 * through tamper where a test needs odd values. They come out through exportFile, exportWAVE or a
 * DataExport that is stepped, and go back in through importFile or a FileImport. The steps of a
 * test share source and live, and open(true) empties the database before a file is read back.
 * FullDisk, a killed child process and a second datasource cut these paths short.
 */
#include "database/Columns.h"
#include "database/FileImport.h"
#include "tests/database/DatabaseFixture.h"

#include <clocale>
#include <csignal>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_literals;
using engine::Files;
using testing::ElementsAre;

namespace {

const std::string HEAD = "ZAN5810BT,#A1,00:11:22:33:44:55\r\nFunction,ACA\r\nFileComment,\r\n\r\n";
const std::string TITLES = "Date,Time,Elapsed time,f[Hz],ACA[A],\r\n";

// value holds the rest of the line with its comma and line end, so that a test can add columns or
// cut the row short.
std::string row(int second, const std::string& value) {
    return engine::format("2024/03/07,09:05:%02d,00000:00:00,5.0000e+01,%s", second, value.c_str());
}

constexpr RecordTime FIRST_SECOND = 1241593689;

/// Rows of that current, a second apart.
std::string secondRows(int count, const std::string& value) {
    // formatDateTime ends with a comma of its own, so the elapsed time follows directly. That time
    // is zero in all rows, as an import goes by the date and time.
    std::string text;
    for (int second = 0; second < count; ++second)
        text += formatDateTime(FIRST_SECOND + second) + "00000:00:00,5.0000e+01," + value + ",\r\n";
    return text;
}

using Exporting = DatabaseFixture;

class Importing : public DatabaseFixture {
protected:
    // Clears the database before reading, so the rows seen afterwards are those of this file.
    // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
    ImportResult import(const std::string& text) {
        writeFile(path("a.csv"), text);
        EXPECT_TRUE(source.open(true));
        return source.importFile(dataSet("a.csv"));
    }
};

// The first two readings share a second, and the later one, 1.5A, is written. Elapsed time counts
// from the first row stored, not from the earliest: 65 seconds give 00000:01:05, and 3661 seconds
// before it give -00001:01:01. Rows keep the order of storing, and OL, Lo, ---- and an empty
// frequency pass through as they are.
TEST_F(Exporting, WritesCurrentByteForByte) {
    add("ACA,NORMAL,50.00Hz,9A");
    add("ACA,NORMAL,50.00Hz,1.5A");
    add("ACA,NORMAL,----,OL", START + 65);
    add("ACA,NORMAL,,-0.00123456A", START + 100 * 3600);
    add("ACA,NORMAL,Lo,230A", START - 3661);
    ASSERT_TRUE(saveCurrents("a.csv", "test 1"));
    EXPECT_EQ(readFile(path("a.csv")), "ZAN5810BT,#A1,00:11:22:33:44:55\r\n"
                                       "Function,ACA\r\n"
                                       "FileComment,test 1\r\n"
                                       "\r\n"
                                       "Date,Time,Elapsed time,f[Hz],ACA[A],\r\n"
                                       "2024/05/06,07:08:09,00000:00:00,5.0000e+01,1.5000e+00,\r\n"
                                       "2024/05/06,07:09:14,00000:01:05,----,OL,\r\n"
                                       "2024/05/10,11:08:09,00100:00:00,,-1.2346e-03,\r\n"
                                       "2024/05/06,06:07:08,-00001:01:01,Lo,2.3000e+02,\r\n");
}

TEST_F(Exporting, WritesOnlyTheNewestWaveform) {
    add("ACV,WAVE,50Hz,1V,0,1,1V,1,9");
    // A sample is its raw value less 100, divided by 10, times the range and the square root of 2:
    // 110 gives 1 times 5 times 1.4142, which is 7.0711, and 80 gives -14.142. The elapsed time is
    // zero although an older waveform is stored, as that one is not in the file.
    add("ACV,WAVE,60Hz,230V,100,10,5V,3,110,100,80", START + 1);
    ASSERT_TRUE(source.exportWAVE(SERIAL, "ACV", -1, "a.csv", "", live));
    EXPECT_EQ(readFile(path("a.csv")),
              "ZAN5810BT,#A1,00:11:22:33:44:55\r\nFunction,ACV/WAVE\r\nFileComment,\r\n\r\n"
              "Date,Time,Elapsed time,f[Hz],ACV[V],\r\n"
              "2024/05/06,07:08:10,00000:00:00,6.0000e+01,2.3000e+02,7.0711e+00,0.0000e+00,-1.4142e+01,\r\n");
}

TEST_F(Exporting, NumbersKeepTheirPointWhereTheLocaleHasAComma) {
    setenv("LOCPATH", AMPELLO_LOCALE_DIR, 1);
    std::setlocale(LC_ALL, "id_ID");
    unsetenv("LOCPATH");
    // Without this check a locale that failed to load would leave the point in place, and the test
    // would pass without trying anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    add("ACA,WAVE,49.95Hz,1.25A,100,10,2.5A,2,110,80");
    ASSERT_TRUE(source.exportWAVE(SERIAL, "ACA", -1, "a.csv", "", live));
    EXPECT_THAT(
        readFile(path("a.csv")),
        testing::EndsWith("\n2024/05/06,07:08:09,00000:00:00,4.9950e+01,1.2500e+00,3.5355e+00,-7.0711e+00,\r\n"));

    // The way back must read 3.5355e+00 in full too: a parser that follows the locale would stop
    // at the point and give 3.
    ASSERT_TRUE(source.open(true));
    ASSERT_TRUE(source.importWAVE(dataSet("a.csv")));
    const WAVEData wave = rows<WAVEData>(Table::WAVE, "ACA").at(0);
    EXPECT_THAT(wave.samples, ElementsAre(3.5355F, -7.0711F));
    EXPECT_EQ(Datasource::toMeasString(wave.f.inst), "49.95");
}

TEST_F(Exporting, GivesEachTableItsHead) {
    // lines are the head lines after that of the meter, without the last line end, and titles is
    // what follows the elapsed time. The type "other" gives ACV for RMS and no Function line at
    // all for WATT.
    struct Case {
        Table table;
        const char* type;
        const char* lines;
        const char* titles;
    };
    const Case cases[] = {
        {Table::RMS, "other", "Function,ACV\r\nFileComment,", "f[Hz],ACV[V],"},
        {Table::RMS_MMA, "ACA", "Function,ACA/MAX-MIN\r\nFileComment,",
         "f_INST[Hz],f_MAX[Hz],f_MIN[Hz],f_AVG[Hz],ACA_INST[A],ACA_MAX[A],ACA_MIN[A],ACA_AVG[A],ACA_PEAK[A],"},
        {Table::WATT, "other", "FileComment,", "ACA[A],ACV[V],P[kW],S[kVA],Q[kVar],PF[_],THETA[deg],"},
        {Table::WATT_UNB, "3P4W-UNB", "Function,WATT/3P4W-UNB\r\nFileComment,",
         "ACA1[A],ACA2[A],ACA3[A],ACV1[V],ACV2[V],ACV3[V],P1[kW],P2[kW],P3[kW],P[kW],S[kVA],Q[kVar],PF[_],"},
        {Table::WATT_MMA, "1P2W", "Function,WATT/1P2W/MAX-MIN\r\nFileComment,",
         "ACA_INST[A],ACA_MAX[A],ACA_MIN[A],ACA_AVG[A],ACV_INST[V],ACV_MAX[V],ACV_MIN[V],ACV_AVG[V],P_INST[kW],"
         "P_MAX[kW],P_MIN[kW],P_AVG[kW],S_INST[kVA],S_MAX[kVA],S_MIN[kVA],S_AVG[kVA],Q_INST[kVar],Q_MAX[kVar],"
         "Q_MIN[kVar],Q_AVG[kVar],PF_INST[_],PF_MAX[_],PF_MIN[_],PF_AVG[_],THETA_INST[deg],THETA_MAX[deg],"
         "THETA_MIN[deg],THETA_AVG[deg],"},
        {Table::HARM, "ACA", "Function,HARM/ACA\r\nFileComment,\r\nExtInfo,50Hz", "ACA[A],THD-F[%],THD-R[%],"},
        {Table::HARM_MMA, "ACV", "Function,HARM/ACV/MAX-MIN\r\nFileComment,\r\nExtInfo,50Hz",
         "ACV_INST[V],ACV_MAX[V],ACV_MIN[V],ACV_AVG[V],THD-F_INST[%],THD-F_MAX[%],THD-F_MIN[%],THD-F_AVG[%],"
         "THD-R_INST[%],THD-R_MAX[%],THD-R_MIN[%],THD-R_AVG[%],"},
    };
    // Set once for all cases, yet the ExtInfo line is expected of the two HARM tables alone. No
    // reading is stored, so the exports also show that an empty table still gets its full head.
    live->setExtInfo("50Hz");
    for (const auto& [table, type, lines, titles] : cases) {
        ASSERT_TRUE(source.exportFile({table, SERIAL, type}, "a.csv", "", live));
        EXPECT_EQ(readFile(path("a.csv")),
                  "ZAN5810BT,#A1,00:11:22:33:44:55\r\n"s + lines + "\r\n\r\nDate,Time,Elapsed time," + titles + "\r\n");
    }
}

TEST_F(Exporting, RefusesANameOutsideTheFolder) {
    // The folder exists, so inner/a.csv is refused for its name and not for a missing folder. The
    // s suffix below keeps the zero byte in the last name, which would otherwise arrive as a plain
    // "a".
    Files::createDirectory(path("inner"));
    for (const std::string& name : {""s, "."s, ".."s, "../a.csv"s, "inner/a.csv"s, "inner\\a.csv"s, "a\0b"s})
        EXPECT_FALSE(saveCurrents(name)) << name;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(documents() + "/Ampello"))
        EXPECT_TRUE(entry.is_directory()) << entry;
}

TEST_F(Exporting, AFullDiskLeavesTheOlderFileAndALaterSaveHasEveryReading) {
    addCurrent(1);
    ASSERT_TRUE(saveCurrents("live.csv"));
    EXPECT_EQ(live->getRecordCount(), 1);
    const std::string older = readFile(live->path);
    {
        // The scope ends the shortage before the last save. The reading added meanwhile stays
        // stored, which is why the count rises to 2 later.
        const FullDisk full(20);
        addCurrent(2, START + 1);
        EXPECT_FALSE(saveCurrents("live.csv"));
    }
    // A failed save leaves neither a changed file nor a partial one beside it, and busy is cleared
    // on this way out too.
    EXPECT_EQ(readFile(live->path), older);
    EXPECT_THAT(Files::list(path("")), ElementsAre(live->path));
    EXPECT_FALSE(source.busy);

    ASSERT_TRUE(saveCurrents("live.csv"));
    EXPECT_EQ(live->getRecordCount(), 2);
}

TEST_F(Exporting, InStepsWritesTheRowsStoredWhenItBeganAsTheSelectsChooseThem) {
    // Two readings in some seconds, rows of another meter and of the voltage among them, and a clock that is set back:
    // of each second the newest current is written, however the rows fall into the pieces that are looked at.
    RecordTime time = START;
    for (int i = 0; i < 3000; ++i) {
        // A reading at a multiple of 3 repeats the second of the one before it, the others move on
        // by one, and number 2000 goes back 600 seconds, into a stretch that already has rows.
        time += i == 2000 ? -600 : int(i % 3 != 0);
        addCurrent(i % 100, time);
        if (i % 7 == 0)
            source.add("#B2", line("ACA,NORMAL,50.00Hz,1A", time));
        if (i % 11 == 0)
            add("ACV,NORMAL,50.00Hz,230V", time);
    }
    std::string expected = HEAD + TITLES;
    // Taken before the export begins, so the rows added between its steps are not in it.
    const std::vector<RMSData> shown = rows<RMSData>(Table::RMS, "ACA");
    for (const RMSData& record : shown) {
        expected += formatDateTime(record.timestamp) + formatElapsed(record.timestamp - shown[0].timestamp) +
                    "5.0000e+01," + numberText(record.rms.inst) + ",\r\n";
    }

    const std::unique_ptr<DataExport> saving = source.beginExport({Table::RMS, SERIAL, "ACA"}, "a.csv", "", live);
    int steps = 0;
    for (; saving->step(); ++steps) {
        EXPECT_TRUE(source.busy);
        // Both rows come after the export began and must stay out of the file. The first lies in
        // the last second already stored, where it would replace the newest reading, and 999 is a
        // current that no earlier row has.
        addCurrent(999, time);
        addCurrent(999, time + 1 + steps);
        awaitTheDisk();
    }
    EXPECT_TRUE(saving->succeeded());
    EXPECT_FALSE(source.busy);
    EXPECT_GT(steps, 3);
    EXPECT_EQ(readFile(path("a.csv")), expected);
}

/// A current that was measured: where it was stored, when, and how much.
struct Measured {
    std::int64_t seq;
    RecordTime time;
    int amperes;
};

/// The row lines of a file of these currents, that are the times of their buckets.
std::string rowLines(const std::vector<Measured>& rows) {
    std::string text;
    for (const Measured& row : rows) {
        text += formatDateTime(row.time) + formatElapsed(row.time - rows[0].time) + "5.0000e+01," +
                numberText(float(row.amperes)) + ",\r\n";
    }
    return text;
}

/// The times and currents that a trend reads, a slice of rows at a time as a panel does.
std::vector<std::pair<RecordTime, float>> trendOf(Datasource& source, Selection selection, std::int64_t slice) {
    const ReadingField level = [](const Reading& reading) { return static_cast<const RMSData&>(reading).rms.inst; };
    // The end is fixed before the first slice. A slice takes the rows after afterSeq up to and
    // with untilSeq, so neighbours share none: from 0 to a last row of 1200, by 500, they are 1 to
    // 500, 501 to 1000 and 1001 to 1200. An empty table gives no points.
    const std::int64_t last = source.lastSeqOf(selection.table).value_or(0);
    std::vector<std::pair<RecordTime, float>> points;
    for (; selection.afterSeq < last; selection.afterSeq = *selection.untilSeq) {
        selection.untilSeq = std::min(last, selection.afterSeq + slice);
        EXPECT_TRUE(source.selectFields(selection, {&level, 1}, [&](RecordTime time, std::span<const float> values) {
            points.emplace_back(time, values[0]);
        }));
    }
    return points;
}

std::vector<std::pair<RecordTime, float>> pointsOf(const std::vector<Measured>& rows) {
    std::vector<std::pair<RecordTime, float>> points;
    for (const Measured& row : rows)
        points.emplace_back(row.time, float(row.amperes));
    return points;
}

TEST_F(Exporting, AClockSetBackLosesNoReadingFromTheFileNorFromItsView) {
    // An hour of readings a second, with the clock set back a quarter of an hour halfway, as when summer time ends.
    constexpr int ROWS = 3600;
    std::vector<Measured> measured;
    for (int i = 0; i < ROWS; ++i) {
        // At i = 1800 the time is START + 900, as it was at i = 900, so 900 seconds occur twice.
        // Both passes have to come out, in the order of storing and not sorted by time.
        measured.push_back({i + 1, START + i - (i < ROWS / 2 ? 0 : 900), i % 100});
        addCurrent(measured.back().amperes, measured.back().time);
    }
    const auto seqAndTime = [&] {
        std::vector<std::pair<std::int64_t, RecordTime>> shown;
        for (const RMSData& record : rows<RMSData>(Table::RMS, "ACA"))
            shown.emplace_back(record.seq, record.timestamp);
        return shown;
    };
    std::vector<std::pair<std::int64_t, RecordTime>> expected;
    for (const Measured& row : measured)
        expected.emplace_back(row.seq, row.time);
    EXPECT_EQ(seqAndTime(), expected);

    ASSERT_TRUE(saveCurrents("a.csv"));
    EXPECT_EQ(readFile(path("a.csv")), HEAD + TITLES + rowLines(measured));

    ASSERT_TRUE(source.open(true));
    ASSERT_EQ(source.importFile(dataSet("a.csv")).rows, ROWS);
    EXPECT_EQ(rows<RMSData>(Table::RMS, "ACA").size(), size_t(ROWS));
    EXPECT_EQ(trendOf(source, {Table::RMS, SERIAL, "ACA"}, 1000), pointsOf(measured));
}

TEST_F(Exporting, WhereTheClockNeverGoesBackEachBucketGivesItsNewestRowAsEver) {
    // Two readings in some seconds, silences, and rows of another meter and of the voltage among them.
    std::vector<Measured> measured;
    std::int64_t seq = 0;
    RecordTime time = START;
    for (int i = 0; i < 3000; ++i) {
        // A multiple of 3 stays in the second of the reading before it; otherwise i = 1, 101 and
        // the like leave a silence of 45 seconds.
        time += i % 3 == 0 ? 0 : i % 100 == 1 ? 45 : 1;
        addCurrent(i % 100, time);
        measured.push_back({++seq, time, i % 100});
        // seq goes up by what add returns, so the numbers kept in measured match those of the
        // table although rows of another meter and type lie between.
        if (i % 7 == 0)
            seq += source.add("#B2", line("ACA,NORMAL,50.00Hz,1A", time));
        if (i % 11 == 0)
            seq += add("ACV,NORMAL,50.00Hz,230V", time);
    }
    // Of each bucket time the row stored last, wherever it lies.
    const auto newestOfEachBucket = [&](std::int64_t afterSeq, std::int64_t untilSeq, int interval) {
        std::map<RecordTime, Measured> newest;
        // Times round up to the end of their bucket: with an interval of 10, 21 to 30 give 30 and
        // 31 gives 40. measured is in the order of storing, so a later row replaces an earlier
        // one. The map sorts by time, which equals the order of storing as long as the clock goes
        // forward.
        for (const Measured& row : measured) {
            if (row.seq > afterSeq && row.seq <= untilSeq)
                newest[(row.time + interval - 1) / interval * interval] = row;
        }
        std::vector<Measured> rows;
        for (auto [bucket, row] : newest)
            rows.push_back({row.seq, bucket, row.amperes});
        return rows;
    };

    // -1 lies before all rows and asks for the whole table; 1234 starts in the middle, where a
    // bucket is chosen from the rows after it alone.
    const std::pair<std::int64_t, int> polls[] = {{-1, 1}, {-1, 10}, {-1, 60}, {1234, 1}, {1234, 7}};
    for (const auto& [afterSeq, interval] : polls) {
        std::vector<RMSData> records;
        ASSERT_TRUE(source.selectRMS(SERIAL, "ACA", afterSeq, 100, interval, &records));
        std::vector<std::pair<std::int64_t, RecordTime>> shown, expected;
        for (const RMSData& record : records)
            shown.emplace_back(record.seq, record.timestamp);
        for (const Measured& row : newestOfEachBucket(afterSeq, seq, interval))
            expected.emplace_back(row.seq, row.time);
        EXPECT_EQ(shown, expected) << afterSeq << " " << interval;
    }
    std::vector<std::pair<RecordTime, float>> sliced;
    // Each slice chooses its own newest rows, so a second that is split between two slices gives a
    // point in both. The 0 passed to trendOf makes its slices begin where these do.
    for (std::int64_t until = 500; until - 500 < seq; until += 500)
        std::ranges::copy(pointsOf(newestOfEachBucket(until - 500, until, 1)), std::back_inserter(sliced));
    EXPECT_EQ(trendOf(source, {Table::RMS, SERIAL, "ACA", 0}, 500), sliced);

    ASSERT_TRUE(saveCurrents("a.csv"));
    EXPECT_EQ(readFile(path("a.csv")), HEAD + TITLES + rowLines(newestOfEachBucket(-1, seq, 1)));
}

TEST_F(Exporting, InStepsCountsTheFileItWroteAFewLinesAStep) {
    // Enough lines for several steps of counting.
    constexpr int ROWS = 20'000;
    for (int second = 0; second < ROWS; ++second)
        addCurrent(second % 100, START + second);
    const std::unique_ptr<DataExport> saving = source.beginExport({Table::RMS, SERIAL, "ACA"}, "live.csv", "", live);
    int stepsAfterTheFile = 0;
    // exists adds 1 for a step after which the file already has its final name, so the sum shows
    // that the counting is itself cut into steps and not done at once.
    for (; saving->step(); awaitTheDisk())
        stepsAfterTheFile += Files::exists(live->path);
    EXPECT_TRUE(saving->succeeded());
    EXPECT_GE(stepsAfterTheFile, 3) << "the file in place, and counted in the steps that follow";
    EXPECT_EQ(live->getRecordCount(), ROWS);
}

TEST_F(Exporting, InStepsLeavesTheOlderFileWhenItFailsOrIsDropped) {
    for (int second = 0; second < 3000; ++second)
        addCurrent(second, START + second);
    const auto begin = [&](Datasource& from) {
        return from.beginExport({Table::RMS, SERIAL, "ACA"}, "a.csv", "", live);
    };
    // Three ways to end early: the disk fills up, the export is destroyed after two steps, or its
    // datasource goes first. With 3000 rows two steps do not finish the file, which the second
    // case checks by their results.
    const std::function<void()> cases[] = {
        [&] {
            const FullDisk full(100'000);
            const auto saving = begin(source);
            while (saving->step())
                awaitTheDisk();
            EXPECT_FALSE(saving->succeeded());
        },
        [&] {
            const auto saving = begin(source);
            EXPECT_TRUE(saving->step() && saving->step());
        },
        [&] {
            auto other = std::make_unique<Datasource5810BT>();
            ASSERT_TRUE(other->open(false));
            const auto saving = begin(*other);
            EXPECT_TRUE(saving->step());
            // The export outlives its datasource here, so step has to notice that and return false
            // instead of using what is gone.
            other.reset();
            EXPECT_FALSE(saving->step());
            EXPECT_FALSE(saving->succeeded());
        },
    };
    writeFile(path("a.csv"), "older");
    for (const auto& run : cases) {
        run();
        EXPECT_EQ(readFile(path("a.csv")), "older");
        EXPECT_THAT(Files::list(path("")), ElementsAre(path("a.csv")));
        EXPECT_FALSE(source.busy);
    }
}

// The zero bytes and line ends are made with char() in SQL, since a zero byte in the C++ literal
// would end the statement there. The serial number itself holds a comma and a line end, which
// would split the head line if written as they are.
TEST_F(Exporting, NoTextCanBreakTheLayout) {
    // The line that comes from the meter would be refused for such values, but an older database may hold them.
    tamper("insert into RMS (SERIAL, TIMESTAMP, TYPE, F, RMS) values "
           "('#A,' || char(10) || '1', 1241593689, 'ACA', '5' || char(0) || 'x' || char(10) || '0', '1')");
    source.add("#A,\n1", line("ACA,NORMAL,50Hz,2A", START + 1));
    // Without the noise, what is left of these would read as 15 and 37.
    tamper("insert into RMS (SERIAL, TIMESTAMP, TYPE, F, RMS) values "
           "('#A,' || char(10) || '1', 1241593691, 'ACA', '50', '1' || char(0) || '5'),"
           "('#A,' || char(10) || '1', 1241593692, 'ACA', '50', '3' || char(13) || '7')");
    ASSERT_TRUE(source.exportFile({Table::RMS, "#A,\n1", "ACA"}, "a.csv", "two\r\nlines", live));

    btframework::BTData* saved = dataSet("a.csv");
    // The comment loses its line break but keeps its words, and the two values with noise come
    // back as NO_VALUE, not as joined digits.
    EXPECT_EQ(saved->getComment(), "twolines");
    EXPECT_THAT(readFile(saved->path), testing::EndsWith(",5.0000e+01,,\r\n"));
    ASSERT_TRUE(source.open(true));
    EXPECT_TRUE(source.importRMS(saved));
    EXPECT_THAT(currents(), ElementsAre(1, 2, NO_VALUE, NO_VALUE));
}

TEST_F(Exporting, WritesOnlyWhatAValueCanBeWhateverTheDatabaseHolds) {
    // First the SQL literal that is stored, then what the file has for it. 1e300 is too large for
    // a float, 50Hz carries a unit, and 0x10 is a hexadecimal 16 to strtof; all of these become
    // empty, while OL, Lo and ---- stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"'nan'", ""},
        {"'inf'", ""},
        {"'-inf'", ""},
        {"1e300", ""},
        {"'50Hz'", ""},
        {"'4.3%'", ""},
        {"'1e-50A'", ""},
        {"'0x10'", ""},
        {"'ア'", ""},
        {"x'00'", ""},
        {"'OL'", "OL"},
        {"'Lo'", "Lo"},
        {"'----'", "----"},
        {"''", ""},
        {"null", ""},
        {"2.5", "2.5000e+00"},
        {"'-0.5'", "-5.0000e-01"},
    };
    std::string expected;
    int second = 0;
    for (const auto& [stored, written] : cases) {
        tamper(engine::format("insert into RMS (SERIAL, TIMESTAMP, TYPE, F, RMS) values ('#A1', %lld, 'ACA', 50, %s)",
                              static_cast<long long>(START + second), stored)
                   .c_str());
        expected +=
            engine::format("2024/05/06,07:08:%02d,00000:00:%02d,5.0000e+01,%s,\r\n", 9 + second, second, written);
        ++second;
    }
    ASSERT_TRUE(saveCurrents("a.csv"));
    EXPECT_EQ(readFile(path("a.csv")), HEAD + TITLES + expected);
    // Nor do the panels show a value for them.
    const std::vector<float> shown = currents();
    ASSERT_EQ(shown.size(), std::size(cases));
    // Cases with a written text are let through, since they may show something; the rest must give
    // NO_VALUE.
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(*cases[i].second != '\0' || shown[i] == NO_VALUE) << cases[i].first << " shows " << shown[i];

    // A sample holds its place, so it is written whatever it is.
    tamper("insert into WAVE (SERIAL, TIMESTAMP, TYPE, F, RMS, RANGE, DATA) values "
           "('#A1', 1241593689, 'ACA', 'nan', 1, 5, 'inf,1.5,nan,-inf,')");
    ASSERT_TRUE(source.exportWAVE(SERIAL, "ACA", -1, "b.csv", "", live));
    EXPECT_THAT(readFile(path("b.csv")), testing::EndsWith("00000:00:00,,1.0000e+00,inf,1.5000e+00,nan,-inf,\r\n"));
}

TEST_F(Importing, TakesWhatRowsItCanFind) {
    const std::string one = row(1, "1,\r\n");
    // Files from plain to damaged, with the currents expected of them in the order stored. Rows
    // before the title line, a repeated title line, a row without a current and one with
    // single-digit date parts are passed over, and extra columns are ignored. Month 00 and
    // February 31 are taken, month 14 is not. A zero byte ends the reading, so the 2 after it is
    // lost, while a line of 3 MiB is skipped and the next one is read.
    const std::pair<std::string, std::vector<float>> cases[] = {
        {HEAD + TITLES, {}},
        {"\xEF\xBB\xBF" + HEAD + TITLES + one, {1}},
        {HEAD + " \"Date,Time,Elapsed time,\n" + row(1, "1\n") + row(2, "2;\"\n") + row(3, "3\n"), {1, 2, 3}},
        {HEAD + row(9, "9,\r\n") + TITLES + one + "\r\n" + TITLES + "2024/03/07,09:05:04,0,50\r\n" +
             row(2, "2,7,7\r\n"),
         {1, 2}},
        {HEAD + TITLES + "2024/3/7,9:5:4,0,50,9,\r\n" + one, {1}},
        {HEAD + TITLES + "2024/02/31,25:61:61,00000:00:00,50,9,\r\n" + one +
             "2024/00/00,09:05:02,00000:00:00,50,9,\r\n" + "2024/14/07,09:05:02,00000:00:00,50,8,\r\n" +
             row(3, "3,\r\n"),
         {9, 1, 9, 3}},
        {HEAD + TITLES + row(3, "OL,\r\n") + row(2, ",\r\n") + one, {OVER_RANGE_VALUE, NO_VALUE, 1}},
        {HEAD + TITLES + one + "\0"s + row(2, "2,\r\n"), {1}},
        {HEAD + TITLES + one + std::string(3 << 20, '7') + "\r\n" + row(2, "2,\r\n"), {1, 2}},
    };
    for (const auto& [text, values] : cases) {
        const ImportResult result = import(text);
        EXPECT_EQ(result.status, ImportResult::Done) << text;
        EXPECT_EQ(result.rows, std::ssize(values)) << text;
        EXPECT_EQ(currents(), values) << text;
    }
}

TEST_F(Importing, TakesTheTimesOfARowAsASpreadsheetWritesThem) {
    // Parts out of range carry over: February 2024 has 29 days, so the 30th is March 1; 24:00:00
    // is midnight of the next day, 09:60 is 10:00, and month 13 is January 2025. An hour of one
    // digit is read too.
    const std::string text = "2024/02/30,12:00:00,00000:00:00,50,1,\r\n"
                             "2024/03/01,24:00:00,00000:00:00,50,2,\r\n"
                             "2024/03/02,9:05:02,00000:00:00,50,3,\r\n"
                             "2024/03/02,09:60:00,00000:00:00,50,4,\r\n"
                             "2024/13/01,00:00:00,00000:00:00,50,5,\r\n";
    const ImportResult result = import(HEAD + TITLES + text);
    EXPECT_EQ(result.status, ImportResult::Done);
    EXPECT_EQ(result.rows, 5);
    std::vector<std::pair<std::string, float>> stored;
    for (const RMSData& record : rows<RMSData>(Table::RMS, "ACA"))
        stored.emplace_back(formatDateTime(record.timestamp), record.rms.inst);
    EXPECT_THAT(stored, ElementsAre(testing::Pair("2024/03/01,12:00:00,", 1), testing::Pair("2024/03/02,00:00:00,", 2),
                                    testing::Pair("2024/03/02,09:05:02,", 3), testing::Pair("2024/03/02,10:00:00,", 4),
                                    testing::Pair("2025/01/01,00:00:00,", 5)));
}

TEST_F(Importing, LeavesOutALastRowThatWasCutShort) {
    const std::string whole = row(1, "1.8470e+01,\r\n") + row(2, "1.8460e+01,\r\n");
    // The line end marks a whole row, not the last comma: 1.8470e+01 counts without a comma, but
    // 1.8450e+01 with a comma and no line end does not. A number cut short can still look valid,
    // as 1.84 does, so its form cannot decide.
    const std::pair<std::string, std::vector<float>> cases[] = {
        {whole, {18.47F, 18.46F}},
        {row(1, "1.8470e+01\r\n") + row(2, "1.8460e+01\n"), {18.47F, 18.46F}},
        {whole + row(3, "1.84"), {18.47F, 18.46F}},
        {whole + row(3, "1.8450e+01,"), {18.47F, 18.46F}},
    };
    for (const auto& [rows, values] : cases) {
        const ImportResult result = import(HEAD + TITLES + rows);
        EXPECT_EQ(result.status, ImportResult::Done) << rows;
        EXPECT_EQ(currents(), values) << rows;
    }
}

// Each sample is read as far as it is a number, and an empty piece holds none.
TEST_F(Importing, ReadsEachSampleOfAWaveformAsFarAsItIsANumber) {
    const std::string head = "ZAN5810BT,#A1,00:11:22:33:44:55\r\nFunction,ACA/WAVE\r\nFileComment,\r\n\r\n";
    // The leading 1 is the RMS value. Of the pieces after it the empty ones are dropped, abc gives
    // 0 and 2.5x gives 2.5, so five samples remain and the later ones move up.
    ASSERT_EQ(import(head + TITLES + row(1, "1,1.5,-2,,3e1,abc,,2.5x,\r\n")).status, ImportResult::Done);
    const std::vector<WAVEData> waves = rows<WAVEData>(Table::WAVE, "ACA");
    ASSERT_EQ(waves.size(), 1U);
    EXPECT_THAT(waves[0].samples, ElementsAre(1.5F, -2, 30, 0, 2.5F));

    ASSERT_TRUE(source.exportWAVE(SERIAL, "ACA", -1, "b.csv", "", live));
    EXPECT_THAT(readFile(path("b.csv")),
                testing::EndsWith(",1.5000e+00,-2.0000e+00,3.0000e+01,0.0000e+00,2.5000e+00,\r\n"));
}

// A waveform that is saved again, as read from a file, keeps every sample in its place: one that reads as infinity or
// NaN is written as "%.4e" writes it, which reads back as the same.
TEST_F(Importing, AWaveformSavedAgainKeepsEachSampleInItsPlace) {
    // 1e39 is beyond the largest float, about 3.4e38, and becomes infinity; NaN and Infinity come
    // out in the short lower-case form.
    const std::pair<std::string, std::string> samples[] = {
        {"1.5", "1.5000e+00"}, {"inf", "inf"}, {"-2", "-2.0000e+00"}, {"-inf", "-inf"}, {"nan", "nan"},
        {"-nan", "-nan"},      {"NaN", "nan"}, {"Infinity", "inf"},   {"1e39", "inf"},  {"3e1", "3.0000e+01"},
    };
    std::string inFile, saved;
    std::vector<float> expected;
    for (const auto& [text, written] : samples) {
        inFile += text + ",";
        saved += written + ",";
        expected.push_back(engine::toFloat(written));
    }
    const std::string head = "ZAN5810BT,#A1,00:11:22:33:44:55\r\nFunction,ACA/WAVE\r\nFileComment,\r\n\r\n";
    ASSERT_EQ(import(head + TITLES + row(1, "1," + inFile + "\r\n")).status, ImportResult::Done);
    ASSERT_TRUE(source.exportWAVE(SERIAL, "ACA", -1, "b.csv", "", live));
    const std::string first = readFile(path("b.csv"));
    EXPECT_THAT(first, testing::EndsWith(",00000:00:00,5.0000e+01,1.0000e+00," + saved + "\r\n"));

    ASSERT_TRUE(source.open(true));
    ASSERT_EQ(source.importFile(dataSet("b.csv")).status, ImportResult::Done);
    const std::vector<WAVEData> waves = rows<WAVEData>(Table::WAVE, "ACA");
    ASSERT_EQ(waves.size(), 1U);
    // NaN is not equal to itself, so a plain comparison would fail; this one takes two NaN as a
    // match.
    EXPECT_THAT(waves[0].samples, testing::Pointwise(testing::NanSensitiveFloatEq(), expected));
    ASSERT_TRUE(source.exportWAVE(SERIAL, "ACA", -1, "c.csv", "", live));
    EXPECT_EQ(readFile(path("c.csv")), first);
}

TEST_F(Importing, TellsAFailureFromAnUnknownKind) {
    // The kind is matched by case, so aca is unknown. A known kind without its title line counts
    // as a failure, as does a file that is empty or gone.
    EXPECT_EQ(import("Function,aca\r\n" + TITLES + row(1, "1,")).status, ImportResult::UnknownKind);
    EXPECT_EQ(import(HEAD + row(1, "1,")).status, ImportResult::Failed);

    btframework::BTData* data = dataSet("a.csv");
    writeFile(data->path, "");
    EXPECT_FALSE(source.importRMS(data));
    std::filesystem::remove(data->path);
    EXPECT_EQ(source.importFile(data).status, ImportResult::Failed);
}

TEST_F(Importing, StopsAtAFailedInsertAndKeepsTheRowsBefore) {
    writeFile(path("a.csv"), HEAD + TITLES + row(1, "1,\n") + row(2, "2,\n") + row(3, "3,\n"));
    ASSERT_TRUE(source.open(true)); // A clearing makes a new file.
    // The trigger has to come after open(true), and importFile is called directly, since the
    // import helper would clear the database and the trigger with it. SQLite's raise(fail) stops
    // the statement but undoes nothing before it, so row 1 stays, row 2 is refused and row 3 is
    // not stored.
    tamper("create trigger REFUSE before insert on RMS when new.RMS = 2 begin select raise(fail, 'refused'); end");
    const ImportResult result = source.importFile(dataSet("a.csv"));
    EXPECT_EQ(result.status, ImportResult::Failed);
    EXPECT_EQ(result.rows, 1);
    EXPECT_THAT(currents(), ElementsAre(1));
    EXPECT_TRUE(logged("sqlite:[refused]"));

    // The insert that failed is ready for the next row.
    tamper("drop trigger REFUSE");
    // There is no clearing in between, yet row 1 must not appear twice.
    const ImportResult again = source.importFile(dataSet("a.csv"));
    EXPECT_EQ(again.status, ImportResult::Done);
    EXPECT_EQ(again.rows, 3);
    EXPECT_THAT(currents(), ElementsAre(1, 2, 3));
    EXPECT_TRUE(addCurrent(4));
}

TEST_F(Importing, ALongFileThatCannotBeStoredFailsWithTheRowsThatWere) {
    // Written before the disk is limited, so that the shortage meets the import and not this file.
    writeFile(path("a.csv"), HEAD + TITLES + secondRows(3000, "1"));
    const FullDisk full(64 * 1024);
    const ImportResult result = source.importFile(dataSet("a.csv"));
    EXPECT_EQ(result.status, ImportResult::Failed);
    EXPECT_LT(result.rows, 3000);
    EXPECT_EQ(std::ssize(currents()), result.rows);
}

TEST_F(Importing, AKillWhileAFileOpensLeavesNothingThatTheNextClearingKeeps) {
    writeFile(path("long.csv"), HEAD + TITLES + secondRows(3000, "7"));
    // A SQLite connection must not be carried over a fork, so the parent closes its own, and
    // parent and child each open one afterwards.
    source.close();
    const pid_t child = fork();
    if (child == 0) {
        Datasource5810BT opening;
        opening.setDurable(false); // as the viewer has it
        FileImport import(dataSet("long.csv"));
        if (opening.open(true) && import.step(opening) && import.step(opening) && opening.beginRows()) {
            // In the middle of the next step.
            const std::string_view values[] = {"ACA", "50", "8"};
            for (int second = 0; second < 5000; ++second)
                opening.insert(Table::RMS, SERIAL, START + second, values);
            // SIGKILL runs no destructor and commits nothing, so the rows since beginRows are left
            // unfinished.
            std::raise(SIGKILL);
        }
        // Reached when a call above failed: the child must not go on into the other tests, and its
        // normal exit makes WIFSIGNALED false in the parent.
        std::_Exit(EXIT_FAILURE);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // open(false) keeps the rows, which lets the parent see what the child had committed before it
    // died.
    ASSERT_TRUE(source.open(false));
    const std::vector<float> left = currents();
    EXPECT_FALSE(left.empty()) << "the steps before were committed";
    EXPECT_LT(left.size(), 3000U);
    EXPECT_EQ(std::ranges::count(left, 8), 0) << "the step that was cut off left nothing";

    const ImportResult next = import(HEAD + TITLES + row(1, "1,\r\n") + row(2, "2,\r\n"));
    EXPECT_EQ(next.status, ImportResult::Done);
    EXPECT_THAT(currents(), ElementsAre(1, 2));
}

TEST_F(Importing, GoesOnThroughAnotherDatasourceAStepAtATimeAsInOneCall) {
    std::string text;
    for (int second = 0; second < 3000; ++second)
        text += formatDateTime(START + second) + "00000:00:00,5.0000e+01," + std::to_string(second) + ",\r\n";
    writeFile(path("a.csv"), HEAD + TITLES + text);
    const ImportResult oneCall = source.importFile(dataSet("a.csv"));
    const std::vector<float> expected = currents();
    ASSERT_EQ(expected.size(), 3000U);

    ASSERT_TRUE(source.open(true));
    FileImport import(dataSet("a.csv"));
    int steps = 0;
    // Odd steps use the new datasource, which is closed at the end of its round, so the place in
    // the file has to be held by import and the rows by the database they share. steps also counts
    // the last call, the one that returns false.
    for (bool left = true; left; ++steps) {
        // A scene made anew carries on with a datasource of its own, and the one before is closed.
        auto other = std::make_unique<Datasource5810BT>();
        ASSERT_TRUE(other->open(false));
        left = import.step(steps % 2 == 0 ? source : *other);
    }
    EXPECT_GT(steps, 2);
    EXPECT_EQ(import.result().status, oneCall.status);
    EXPECT_EQ(import.result().rows, oneCall.rows);
    EXPECT_EQ(currents(), expected);
}

} // namespace
