// Importing, exporting, polling and indexing.

#include "benchmarks/Scorecard.h"
#include "benchmarks/Tapping.h"
#include "core/datasets/BTDataManager.h"
#include "core/datasets/DataFile.h"
#include "database/Columns.h"
#include "database/DataKind.h"
#include "database/Datasource.h"
#include "database/FileImport.h"
#include "database/SqliteHelper.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "panels/HarmonicsPanel.h"
#include "panels/LevelPanel.h"
#include "screens/dialogs/ModalLayer.h"
#include "tests/rig/AppRig.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>

using namespace btframework;

namespace {

constexpr int MINUTE = 60;
constexpr int HOUR = 60 * MINUTE;
constexpr int DAY = 24 * HOUR;
constexpr int ROUNDS = 3;
constexpr RecordTime START = 1'241'593'689;
constexpr const char* SERIAL = "#A1";

/// A recording of one row a second.
struct Recording {
    const char* kindName;
    int rows;
    const char* length;

    // kindName has to be a name that DataKind::named finds, since the result is dereferenced at
    // once.
    const DataKind& kind() const { return *DataKind::named(kindName); }
    const TableSchema& table() const { return schemaOf(kind().table); }
    Selection selection() const { return {kind().table, SERIAL, kind().type}; }
    std::string name() const { return engine::format("%s of %s", length, kindName); }

    // The text depends on the row and column alone, so the file and the bare inserts store the
    // same values. The texts are made once and live until the program ends, which lets callers
    // keep pointers to them and keeps number formatting out of the timings.
    static const std::string& value(size_t row, size_t column) {
        static const auto values = [] {
            std::array<std::string, 997> texts;
            for (size_t i = 0; i < texts.size(); ++i)
                texts[i] = numberText(0.37F * i);
            return texts;
        }();
        // 31 and 997 share no factor, so a column repeats itself only after 997 rows. Row 40 of
        // column 2 takes (1240 + 2) % 997 = 245, the text of 0.37 * 245.
        return values[(row * 31 + column) % values.size()];
    }

    // Builds the whole file in memory: the head, the line of titles, then one line a row with a
    // time one second after the last and a value for each column of the kind's table.
    std::string fileText() const {
        std::string text = datafile::Head{"ZAN5810BT", SERIAL, "00:11:22:33:44:55", kindName}.forReadings() +
                           datafile::TITLES_PREFIX + table().titles(kind().type) + datafile::LINE_END;
        for (int row = 0; row < rows; ++row) {
            text += formatDateTime(START + row) + "00000:00:00,";
            for (size_t column = 0; column < table().values.size(); ++column)
                text += value(row, column) + ",";
            text += datafile::LINE_END;
        }
        return text;
    }

    // The file name is fixed, so a second recording saved in the same sandbox goes to the same
    // path. The first has to be imported before that.
    BTData* save(const Sandbox& sandbox) const {
        Sandbox::writeFile(sandbox.dataPath("5810", "recording.csv"), fileText());
        return BTData::create("5810", "ZAN5810BT", "recording.csv", sandbox.documents() + "/Ampello/");
    }
};

constexpr Recording CURRENT_MINUTE{"ACA", MINUTE, "a minute"};
constexpr Recording CURRENT_HOUR{"ACA", HOUR, "an hour"};
constexpr Recording CURRENT_DAY{"ACA", DAY, "a day"};
constexpr Recording POWER_DAY{"WATT/3P4W", DAY, "a day"};
constexpr Recording HARMONICS_HOUR{"HARM/ACA/MAX-MIN", HOUR, "an hour"};
constexpr Recording HARMONICS_SHIFT{"HARM/ACA/MAX-MIN", 8 * HOUR, "eight hours"};

// The database is opened before the clock starts. Opening with true empties it, as the Clear
// measurement relies on, so a repeated round does not add to the rows of the one before.
double timeImport(Datasource& source, BTData* data) {
    require(source.open(true), "the database opens");
    return secondsFor([&] { require(source.importFile(data).rows == data->getRecordCount(), "every row is stored"); });
}

/// The time that the recording's inserts take with SQLite alone, judged by its first rows: with one prepared statement
/// and a transaction for every so many rows, or, with none, a statement prepared and committed for every row.
double timeBareInserts(const Recording& recording, const char* settings, int rows, int rowsPerTransaction = 0) {
    const TableSchema& table = recording.table();
    const char* type = recording.kind().type;
    SqliteHelper bare;
    require(bare.open("bare.db") && sqlite3_exec(bare.db, settings, nullptr, nullptr, nullptr) == SQLITE_OK,
            "settings");
    bare.exec(table.create.c_str());
    // Rounds in one sandbox share bare.db, so rows of an earlier round go before the clock starts.
    bare.exec(("delete from " + table.name).c_str());

    // The serial, time and type are parameters 1 to 3, and the values follow from 4, so column 5
    // is bound as parameter 9. SQLITE_STATIC has SQLite keep the pointers without copying, which
    // needs the texts to stay in place until the step is done; those of Recording::value do.
    const auto insertRow = [&](sqlite3_stmt* insert, int row) {
        sqlite3_bind_text(insert, 1, SERIAL, -1, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 2, START + row);
        sqlite3_bind_text(insert, 3, type, -1, SQLITE_STATIC);
        for (size_t column = 0; column < table.values.size(); ++column)
            sqlite3_bind_text(insert, 4 + column, Recording::value(row, column).c_str(), -1, SQLITE_STATIC);
        require(sqlite3_step(insert) == SQLITE_DONE, "the bare insert works");
    };
    const double seconds = secondsFor([&] {
        // With no explicit transaction, SQLite commits each statement by itself, so every row pays
        // for a commit as well as for preparing its statement.
        if (rowsPerTransaction == 0) {
            for (int row = 0; row < rows; ++row) {
                sqlite3_stmt* insert = nullptr;
                sqlite3_prepare_v2(bare.db, table.insert.c_str(), -1, &insert, nullptr);
                insertRow(insert, row);
                sqlite3_finalize(insert);
            }
            return;
        }
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(bare.db, table.insert.c_str(), -1, &insert, nullptr);
        for (int row = 0; row < rows; ++row) {
            // With 5,000 rows and 2,000 a transaction, one begins at rows 0, 2000 and 4000, and is
            // committed after rows 1999, 3999 and 4999. The last commit comes from the check for
            // the final row, as that transaction is not full.
            if (row % rowsPerTransaction == 0)
                require(bare.exec("begin") == SQLITE_OK, "a transaction begins");
            insertRow(insert, row);
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // the next row depends on this.
            sqlite3_reset(insert);
            if ((row + 1) % rowsPerTransaction == 0 || row + 1 == rows)
                require(bare.exec("commit") == SQLITE_OK, "the transaction is committed");
        }
        // The statement goes before the connection is closed, because an unfinalized statement
        // keeps SQLite from closing it.
        sqlite3_finalize(insert);
    });
    bare.close();
    // Scales the time of the sample up to the whole recording: 2,000 rows of a day's 86,400 count
    // 43.2 times. When all rows were inserted the factor is 1. The number of rows has to be above
    // zero.
    return seconds * recording.rows / rows;
}

/// SQLite's own best for the recording's rows: one prepared statement, and a transaction for every 2,000 rows, with
/// the datasource's settings.
double timeSqliteBest(const Recording& recording) {
    constexpr int ROWS_PER_TRANSACTION = 2000;
    return timeBareInserts(recording, Datasource::CONNECTION_SETTINGS, recording.rows, ROWS_PER_TRANSACTION);
}

// Gives the import's time first and the reference's second. The file is written once, and each
// round imports it again through the same source. The sandbox is declared first so that it
// outlives the source.
std::pair<double, double> compareImport(const Recording& recording, const std::function<double()>& reference) {
    const Sandbox sandbox;
    BTData* data = recording.save(sandbox);
    Datasource5810BT source;
    return bestOf(
        ROUNDS, [&] { return timeImport(source, data); }, reference);
}

void importAgainstSqliteBest(Scorecard& card, const Recording& recording) {
    const auto [ours, best] = compareImport(recording, [&] { return timeSqliteBest(recording); });
    card.atMostTimes(1.5, {"import " + recording.name(), ours}, {"SQLite's best", best});
}

size_t countLineEnds(const std::string& path) {
    return std::ranges::count(Sandbox::readFile(path), '\n');
}

// Imports the recording once, then times the export of its rows against the sqlite3 shell running
// the same select on the same database file.
void exportAgainstShell(Scorecard& card, const Recording& recording) {
    const Sandbox sandbox;
    BTData* data = recording.save(sandbox);
    Datasource5810BT source;
    timeImport(source, data);
    data->removeFile(); // A live measurement's data set has no file.

    // The shell is given the datasource's own select, so its four parameters are set by hand. The
    // double quotes hold the argument together for the shell, and the single quotes inside them
    // make the value an SQL text.
    const std::string script = engine::format(".param set ?1 -1\n.param set ?2 \"'%s'\"\n.param set ?3 \"'%s'\"\n"
                                              ".param set ?4 1\n%s;\n",
                                              SERIAL, recording.kind().type, recording.table().select.c_str());
    const std::string& folder = engine::Files::getWritablePath();
    Sandbox::writeFile(folder + "export.sql", script);
    // The database, the script and the output are named relative to the writable folder, hence the
    // change of folder first.
    const std::string command = "cd '" + folder + "' && sqlite3 -csv ZAN5810BT.db <export.sql >shell.csv";

    const auto save = [&] {
        require(source.exportFile(recording.selection(), "out.csv", "", data), "the export works");
    };
    const auto runShell = [&] { require(std::system(command.c_str()) == 0, "the sqlite3 shell runs"); };
    const auto [ours, shell] = bestOf(
        2 * ROUNDS, [&] { return secondsFor(save); }, [&] { return secondsFor(runShell); });
    // The shell prints no heading by default, so its lines have to match the rows exactly. The
    // export has lines besides its rows, so its count has to be higher.
    require(countLineEnds(folder + "shell.csv") == size_t(recording.rows), "the shell writes every row");
    require(countLineEnds(data->pathOf("out.csv")) > size_t(recording.rows), "the export writes every row");
    card.atMostTimes(1, {"export " + recording.name(), ours}, {"the sqlite3 shell", shell});
}

/// A panel that has shown a recording of current, and now gets one reading after the other.
class Poller {
public:
    // Imports the recording and reads it all once, which leaves the selection just behind the last
    // row. From then on a poll has one new row to find.
    Poller(const Sandbox& sandbox, const char* modelName, const Recording& recording) : _source(modelName) {
        timeImport(_source, recording.save(sandbox));
        poll(recording.rows);
    }

    double timeNextReading() {
        // The row is stored before the clock starts, so the poll alone is timed. The first reading
        // is stamped START + DAY + 1, later than any imported row.
        _source.add(SERIAL, formatDateTime(++_time) + "DATA,ACA,NORMAL,50.00Hz,12.34A");
        return secondsFor([this] { poll(1); });
    }

private:
    // Expects at least one row, since the last record is read afterwards.
    void poll(size_t expected) {
        std::vector<RMSData> records;
        require(_source.select(_selection, &records) && records.size() == expected, "the poll finds its rows");
        // Moves the selection past what has been read, so that the next poll finds just the rows
        // added since.
        _selection.afterSeq = records.back().seq;
    }

    Datasource _source;
    // A selection carries no length, so the day's serves for the minute as well: both recordings
    // are of the kind ACA.
    Selection _selection = CURRENT_DAY.selection();
    RecordTime _time = START + DAY;
};

const Measurement IMPORT_CURRENT("Import/Current", [](Scorecard& card) {
    // Committing every row is slow, so the default way is timed on 2,000 rows and scaled up to the
    // day. Leaving out the last argument of timeBareInserts selects that way.
    constexpr int SAMPLE_ROWS = 2000;
    const auto [ours, defaults] =
        compareImport(CURRENT_DAY, [] { return timeBareInserts(CURRENT_DAY, "", SAMPLE_ROWS); });
    card.timesFaster(15, {"import " + CURRENT_DAY.name(), ours}, {"SQLite's default settings", defaults});
    importAgainstSqliteBest(card, CURRENT_DAY);
});
const Measurement IMPORT_POWER("Import/Power", [](Scorecard& card) { importAgainstSqliteBest(card, POWER_DAY); });
const Measurement IMPORT_HARMONICS("Import/Harmonics",
                                   [](Scorecard& card) { importAgainstSqliteBest(card, HARMONICS_HOUR); });

const Measurement EXPORT("Export", [](Scorecard& card) {
    for (const Recording& recording : {CURRENT_DAY, POWER_DAY, HARMONICS_HOUR})
        exportAgainstShell(card, recording);
});

const Measurement POLL_ONE_ROW("Poll/OneRow", [](Scorecard& card) {
    const Sandbox sandbox;
    Poller day(sandbox, "ZAN5810BT", CURRENT_DAY);
    // Saves to the same path as the day's recording, which the day's poller has already imported
    // in its constructor.
    Poller minute(sandbox, "ZAN5812BT", CURRENT_MINUTE);
    // MINUTE serves as the number of rounds here. Over 60 rounds the small table about doubles to
    // 120 rows while the large one hardly changes from 86,400, so the ratio shows whether a poll
    // gets dearer with the rows already stored.
    const auto [late, early] = bestOf(
        MINUTE, [&] { return day.timeNextReading(); }, [&] { return minute.timeNextReading(); });
    card.atMostTimes(1.5, {"poll one new row after a day", late}, {"after a minute", early});
});

const Measurement POLL_WIDEST("Poll/WidestTable", [](Scorecard& card) {
    const Sandbox sandbox;
    Datasource5810BT source;
    timeImport(source, HARMONICS_HOUR.save(sandbox));
    // Each call starts with an empty vector, so the memory for the records is part of the time. An
    // afterSeq of -1 selects the whole hour, and HOUR selects nothing, which rests on the import
    // numbering its 3,600 rows no higher than 3,600.
    const auto timeSelect = [&](std::int64_t afterSeq, size_t expected) {
        Selection selection = HARMONICS_HOUR.selection();
        selection.afterSeq = afterSeq;
        std::vector<HARMData> records;
        return secondsFor([&] { require(source.select(selection, &records) && records.size() == expected, "rows"); });
    };
    const auto [all, none] = bestOf(
        ROUNDS, [&] { return timeSelect(-1, HOUR); },
        [&] { return std::min(timeSelect(HOUR, 0), timeSelect(HOUR, 0)); });
    card.atMost(100e-6, {"poll nothing new of " + std::string(HARMONICS_HOUR.kindName), none});
    card.atMost(0.1, {"select " + HARMONICS_HOUR.name(), all});
});

// Compares reading 1,000 changed files into the index with merely reading them and counting their
// line ends, which sets the floor for any index that reads whole files.
const Measurement INDEX("Index", [](Scorecard& card) {
    constexpr int FILES = 1000;
    const Sandbox sandbox;
    const std::string text = CURRENT_HOUR.fileText();
    for (int i = 0; i < FILES; ++i)
        Sandbox::writeFile(sandbox.dataPath("5810", std::to_string(i) + ".csv"), text);

    BTDataManager* index = BTDataManager::getInstance();
    // A file that has changed is read anew, as every file is at a start.
    const auto touchAll = [&] {
        // Each round moves the times on by another second, so a file never has the time that the
        // index saw in the round before.
        for (const std::string& path : engine::Files::list(sandbox.dataPath("5810", "")))
            std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    };
    const auto rebuild = [&] {
        index->createData("5812", "ZAN5812BT", SERIAL, ""); // Has the index look at the folders again.
        const auto list = index->getDataList("5810");
        require(list.size() == FILES && list.back()->getRecordCount() == HOUR, "every file is indexed");
    };
    const auto readAll = [&] {
        // The head and the titles add lines of their own, so a complete file has more line ends
        // than rows.
        for (const std::string& path : engine::Files::list(sandbox.dataPath("5810", "")))
            require(countLineEnds(path) > HOUR, "every file is read");
    };
    const auto [ours, plain] = bestOf(
        ROUNDS,
        [&] {
            // Touching the files stays outside the timing. Without it, a later round would find
            // them unchanged and would not measure the reading.
            touchAll();
            return secondsFor(rebuild);
        },
        [&] { return secondsFor(readAll); });
    card.atMostTimes(3, {"index 1,000 files of an hour", ours}, {"reading and counting line ends", plain});
});

/// From the tap on its row until its panel charts every row: the whole time, and the longest frame.
template <class Panel = HarmonicsPanel>
std::pair<double, double> timeOpening(AppRig& app, const std::string& name, size_t rows) {
    // The place is looked up before the tap, while the row is still on the screen.
    const engine::Vec2 row = app.findText(name)->getBoundsInScene().center();
    // A panel of the right type is not enough: the chart's first series also has to hold every
    // row, so the time includes reading and charting them.
    const auto isOpen = [&] { return app.has<Panel>() && app.chart() && app.chart()->points.at(0).size() == rows; };
    const auto timed = timeTapUntil(app, row, isOpen, 1'000'000);
    // Checked again after the wait, so that a wait which ended without the full chart is not taken
    // for a time.
    require(isOpen(), "the file opens");
    return timed;
}

// Opens an eight-hour file from the list and then starts a live measurement, all in one app,
// because the second step has to deal with the rows that the first left in the database. SQLite's
// best is timed last, after the app has gone back.
const Measurement OPEN_HARMONICS("Open/HarmonicsMaxMin", [](Scorecard& card) {
    AppRig app;
    // The file has to be there before the app starts, so that the list shows it.
    BTData* data = HARMONICS_SHIFT.save(app);
    // Saved a while ago, as a file that is opened again usually is.
    std::filesystem::last_write_time(data->path, std::filesystem::last_write_time(data->path) - std::chrono::hours(1));
    app.start();
    const auto [whole, longest] = timeOpening(app, "recording.csv", HARMONICS_SHIFT.rows);
    require(!app.has<btframework::ModalLayer>(), "the file opens without a word");
    app.back();

    // The next measurement begins by emptying the database of the file's rows.
    app.tap("Measure");
    require(app.waitUntil([&] { return app.shows("#DEMO01"); }), "the meter is found");
    const engine::Vec2 meter = app.findText("#DEMO01")->getBoundsInScene().center();
    app.press(meter);
    // The release that starts the measurement is timed together with its first frame. The loop
    // then watches 300 more frames, as the work may fall on a later one.
    double longestStarting = secondsFor([&] {
        app.release(meter);
        app.frame();
    });
    for (int frame = 0; frame < 300; ++frame)
        longestStarting = std::max(longestStarting, secondsFor([&] { app.frame(); }));
    // Shows that the measurement really began. Otherwise the longest frame would come from a scene
    // that was doing nothing.
    require(app.showsPicture("connected.png"), "the meter is linked");
    app.back();

    const double best = timeSqliteBest(HARMONICS_SHIFT);
    card.atMost(0.05, {"the longest frame while opening " + HARMONICS_SHIFT.name(), longest});
    card.atMostTimes(1.5, {"open " + HARMONICS_SHIFT.name() + " in the viewer", whole}, {"SQLite's best", best});
    card.atMost(0.05, {"the longest frame while a measurement begins after it", longestStarting});
});

const Measurement OPEN_CHANGED("Open/ChangedAfterItWasListed", [](Scorecard& card) {
    constexpr Recording MILLION{"ACA", 1'000'000, "a million rows"};
    AppRig app;
    const std::string path = MILLION.save(app)->path;
    // An hour back here and a minute forward after the start leave the file 59 minutes old:
    // changed since the index read it, but not freshly written.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
    app.start();
    // A backup tool touches it once the index has read it, so the tap finds it changed.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::minutes(1));
    // A recording of current opens in a LevelPanel, so the default panel type would never be
    // found.
    const auto [whole, longest] = timeOpening<LevelPanel>(app, "recording.csv", MILLION.rows);
    require(!app.has<btframework::ModalLayer>(), "the file opens without a word");
    card.atMost(0.05,
                {"the longest frame while opening " + MILLION.name() + " that changed after it was listed", longest},
                {"the whole opening", whole});
});

// Times the emptying of a database that holds eight hours of rows against plain deletes. Both
// sides begin each round with the same full file, which is kept in memory as bytes.
const Measurement CLEAR("Clear", [](Scorecard& card) {
    Sandbox sandbox;
    const std::string path = engine::Files::getWritablePath() + "ZAN5810BT.db";
    {
        // The scope ends the source before the file is read. Rows may sit in a write-ahead log
        // until the last connection closes, and a copy taken earlier could lack them.
        Datasource5810BT source;
        timeImport(source, HARMONICS_SHIFT.save(sandbox));
    }
    const std::string full = Sandbox::readFile(path);
    const auto refill = [&] {
        // The log and its index belong to the old contents, and SQLite could apply a leftover log
        // to the restored file, so both go first.
        for (const char* ending : {"-wal", "-shm"})
            engine::Files::removeFile(path + ending);
        Sandbox::writeFile(path, full);
    };
    const auto clear = [&] {
        refill();
        Datasource5810BT source;
        source.setDurable(false); // as the viewer and the live scene have it
        // Opening with true is the clearing itself, so nothing else is timed. The refill and the
        // wait for the disk stay outside.
        const double seconds = secondsFor([&] { require(source.open(true), "the database is cleared"); });
        // What the platform drops of the old file away from the app's thread, between frames.
        sandbox.awaitTheDisk();
        return seconds;
    };
    // On a connection of its own, as a clearing makes it.
    const auto deleteAll = [&] {
        // Restoring the file is not timed, but opening the connection, applying the settings and
        // closing it are.
        refill();
        return secondsFor([] {
            SqliteHelper bare;
            require(bare.open("ZAN5810BT.db") &&
                        sqlite3_exec(bare.db, Datasource::CONNECTION_SETTINGS, nullptr, nullptr, nullptr) == SQLITE_OK,
                    "settings");
            // SQLite then does not wait for the disk, so the deletes are timed without the cost of
            // syncing.
            bare.exec("pragma synchronous = off");
            // Without a where clause SQLite can drop a table's pages whole and need not visit each
            // row, which makes this a demanding reference.
            for (const TableSchema& table : allTables())
                require(bare.exec(("delete from " + table.name).c_str()) == SQLITE_OK, "the table is emptied");
            bare.close();
        });
    };
    const auto [ours, deletes] = bestOf(ROUNDS, clear, deleteAll);
    card.atMostTimes(1, {"empty the working database of " + HARMONICS_SHIFT.name(), ours},
                     {"a delete without a where clause", deletes});
});

double megabytesInUse() {
    // uordblks counts the bytes in use inside the heap's arenas, and hblkhd those in blocks mapped
    // on their own. Large buffers usually land in the second, so the first alone would miss them.
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / 1e6;
}

// Checks that an import works through the file in pieces: the heap may grow by 8 MB at most,
// however large the file is.
const Measurement IMPORT_BIG_FILE("Import/BigFile", [](Scorecard& card) {
    constexpr Recording BIG{"HARM/ACA/MAX-MIN", 20 * HOUR, "twenty hours"};
    const Sandbox sandbox;
    BTData* data = BIG.save(sandbox);
    const double fileMegabytes = double(engine::Files::getSize(data->path)) / 1e6;
    Datasource5810BT source;
    // The database is opened before the first look at the heap, so what the connection takes at
    // opening does not count as growth.
    require(source.open(true), "the database opens");

    const double before = megabytesInUse();
    // Starts at the level before the import, so the growth reported is never negative.
    double most = before;
    FileImport import(data);
    // The import is driven step by step to get at the heap between steps. It is looked at after
    // the first step and then after every thousandth.
    for (int steps = 0; import.step(source); ++steps) {
        if (steps % 1000 == 0)
            most = std::max(most, megabytesInUse());
    }
    require(import.result().rows == BIG.rows, "every row is stored");
    card.atMost(8, {engine::format("the heap's growth while importing %.0f MB", fileMegabytes), most - before, "MB"});
});

} // namespace
