#pragma once

#include "database/Readings.h"
#include "database/Schema.h"
#include "database/UnbalancedSteps.h"
#include "engine/base/Platform.h"
#include "engine/runtime/Slices.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Statement;
struct DataKind;
struct sqlite3;

namespace btframework {
class BTData;
}

/// The rows that a select or an export is about: of each time bucket the newest, in the order they were stored. A
/// bucket holds only rows that follow each other without the time stepping back, so that where the clock was set back
/// no reading of the stretch that it repeats takes the place of an earlier one. Of waveforms, only the newest of all.
struct Selection {
    Table table;
    std::string serial;
    std::string type;           ///< "ACA" or "ACV", or the wiring. Phase rotation has none.
    std::int64_t afterSeq = -1; ///< Only rows stored after this one.
    int interval = 1;           ///< The length of a bucket in seconds.
    bool newestOnly = false;
    /// Only rows stored up to this one, when given. Of the selects, `selectFields` alone takes it.
    std::optional<std::int64_t> untilSeq;
};

/// An export under way. Each step writes a little more of its file, so that no frame waits for it. The file holds the
/// rows that were stored when the export began, whatever is stored meanwhile, and takes the place of any older file of
/// its name only once it is whole. Dropped before its end, the export leaves the folder as it was.
class DataExport {
public:
    virtual ~DataExport() = default;
    /// False once nothing is left to do, which may be so from the start.
    virtual bool step() = 0;
    /// Once nothing is left: whether the file is in place.
    virtual bool succeeded() const = 0;
};

/// Whether the readings of a measurement reach the file, from good to bad: `Held` while some that met a full disk wait
/// in memory for room, `Lost` once one could not be stored and could not wait either.
enum class Storage { Stored, Held, Lost };

struct ImportResult {
    enum Status { Done, Failed, UnknownKind };

    Status status = Failed;
    std::int64_t rows = 0; ///< Stored, be it before a failure.
};

/// A model's working database. It holds the rows of one measurement or of one data file: record lines and files go in,
/// reading records and files come out. Every failure of the database is logged.
///
/// Rows go in by one way, `insert`, and come out by one, the selects. Work that grows with the data (a `Clearing`, a
/// `FileImport`, a `DataExport`) is a job of steps that frames can share: each step says whether anything is left, and
/// once nothing is, `succeeded` tells how it ended. Each call that does such work at once runs the same job to its end
/// with `runInOneCall`, so it ends as the job would over many frames, and gives what `succeeded` gives. The operations
/// named by table are a few lines each over these, and give the same.
class Datasource {
public:
    using Fields = std::vector<std::string>;
    using Data = btframework::BTData;
    using Text = const std::string&;

    /// How every connection is set up. With a write-ahead log a commit need not wait for the disk, and yet neither a
    /// kill nor a power cut can damage the file; a power cut may cost the latest rows. Rows are appended and then read
    /// once, so a few cached pages do.
    static constexpr const char* CONNECTION_SETTINGS = "pragma journal_mode = wal; pragma synchronous = normal;"
                                                       "pragma secure_delete = off; pragma temp_store = memory;"
                                                       "pragma cache_size = 32";

    /// Takes a name such as "ZAN5810BT".
    explicit Datasource(std::string modelName);
    Datasource(const Datasource&) = delete;
    Datasource& operator=(const Datasource&) = delete;
    ~Datasource();

    /// Opens the model's file and creates the tables it lacks. With `clear` it starts afresh: no rows, no unbalanced
    /// measurement in progress, and a new file in place of a damaged one. After a failure it is closed.
    bool open(bool clear);

    /// `open(true)` a step at a time, for a database that holds a long file takes a while to empty. A step may be given
    /// another datasource of the model, so that a scene made anew carries on; it must have been opened.
    class Clearing {
    public:
        /// Does a little more, and says whether anything is left.
        bool step(Datasource& datasource);
        /// Once nothing is left, whether the datasource is open and empty.
        bool succeeded() const { return _stage == Stage::Open; }

    private:
        enum class Stage { Connecting, Replacing, Emptying, Checking, Open, Failed };

        void advance(Datasource& datasource, bool ok, Stage next);

        Stage _stage = Stage::Connecting;
        size_t _table = 0;
    };
    /// Does all of a job's steps in this call, and says whether it succeeded: a `Clearing`, a `FileImport` or a
    /// `DataExport`, which holds its datasource itself.
    template <class Job>
    bool runInOneCall(Job& job) {
        engine::Slices::runInOneCall([&] {
            if constexpr (requires { job.step(*this); })
                return job.step(*this);
            else
                return job.step();
        });
        return job.succeeded();
    }

    /// Only connects to that file in the writable folder, unless there is a connection already.
    bool open(Text fileName, bool unused);
    bool close();
    /// Whether a checkpoint waits until the disk holds what it wrote, which it does unless told otherwise. Rows that
    /// are worth nothing after a power cut need not wait, and a wait can hold up a frame; a damaged file is replaced
    /// when the database is next cleared. Without the wait, the log is put into the file four times as often, for the
    /// commit that comes upon a checkpoint takes a few milliseconds longer for every megabyte.
    void setDurable(bool durable);
    bool getTebleNames(std::vector<std::string>* names);
    /// Stores a row in the table. The values are those after the time, the type first. Each table's insert is prepared
    /// once for as long as the connection lasts: the statement of the widest table takes far longer to prepare than to
    /// run. This is the one way in for rows, be they from a record line or from a file.
    bool insert(Table table, Text serial, RecordTime time, std::span<const std::string_view> values);
    /// Runs an insert statement, which is that of a table or else prepared for this call alone.
    bool doInsert(Text statement, Text serial, RecordTime time, std::span<const std::string> values);
    bool doDelete(Text statement);

    /// Rows that are stored together, as one transaction, which costs about what a single row's would. None of them is
    /// stored until they are committed, so a kill or a close meanwhile leaves none of them. A live measurement does
    /// not use this: each of its readings is stored on its own, so that a kill loses none that was stored.
    bool beginRows();
    /// Stores the rows since `beginRows`, but for any whose insert failed. False when none of them could be kept,
    /// because SQLite gave up the transaction or the commit failed.
    bool commitRows();

    /// Stores a record line as a row of the table that its function and mode call for. False when it was not stored.
    /// A row that finds the disk full is kept, and stored once there is room.
    bool add(Text serial, Text recordLine);
    /// Of the measurement, which outlasts this object. A row that is stored ends a loss.
    Storage storage() const;

    /// Appends the selected rows. `Record` is the table's kind of `Reading`.
    template <class Record>
    bool select(const Selection& selection, std::vector<Record>* records);
    /// Gives the last of the selected rows, if there is any, as the table's kind of `Reading`.
    bool selectNewest(Selection selection, std::shared_ptr<const Reading>* record);
    /// The number of the table's last row, of whatever meter and type. Nothing for an empty table, and on failure.
    std::optional<std::int64_t> lastSeqOf(Table table);
    /// Visits the time and a few fields of each selected row. A trend needs no more, and a whole record has up to 252.
    bool selectFields(const Selection& selection, std::span<const ReadingField> fields,
                      const std::function<void(RecordTime, std::span<const float>)>& visit);

    /// Writes the selected rows to a file in the data set's folder, in place of any file of that name. After a failure
    /// the folder is as it was.
    [[nodiscard]] bool exportFile(const Selection& selection, Text fileName, Text comment, Data* data);
    /// The same in steps. The datasource is busy until the export ends. One that keeps an older file fails where a
    /// file of that name is there by the time its own is whole.
    [[nodiscard]] std::unique_ptr<DataExport>
    beginExport(const Selection& selection, Text fileName, Text comment, Data* data,
                engine::platform::OlderFile older = engine::platform::OlderFile::Replaced);

    /// Adds the rows of the data set's file to the table of its kind, as a `FileImport` does to its end. Malformed
    /// rows are skipped.
    ImportResult importFile(Data* data);

    /// Four significant digits, and at most three decimals.
    static std::string toMeasString(float value);

    // The same by table. The unnamed arguments are not used.

    bool insertRMS(Text serial, const Fields* fields);
    bool insertRMS_MMA(Text serial, const Fields* fields);
    bool insertWAVE(Text serial, const Fields* fields);
    bool insertWATT(Text serial, const Fields* fields);
    bool insertWATT_UNB(Text serial, const Fields* fields);
    bool insertWATT_MMA(Text serial, const Fields* fields);
    bool insertHARM(Text serial, const Fields* fields);
    bool insertHARM_MMA(Text serial, const Fields* fields);
    bool insertPHASE(Text serial, const Fields* fields);

    bool selectRMS(Text serial, Text type, std::int64_t afterSeq, int, int interval, std::vector<RMSData>* out);
    bool selectRMS_MMA(Text serial, Text type, std::int64_t afterSeq, int, int interval, std::vector<RMSData>* out);
    bool selectWAVE(Text serial, Text type, std::int64_t afterSeq, std::vector<WAVEData>* out);
    bool selectWATT(Text serial, Text, Text wiring, std::int64_t afterSeq, int, int interval, std::vector<WData>* out);
    bool selectWATT_UNB(Text serial, Text, Text wiring, std::int64_t afterSeq, int, int interval,
                        std::vector<WUData>* out);
    bool selectWATT_MMA(Text serial, Text, Text wiring, std::int64_t afterSeq, int, int interval,
                        std::vector<WData>* out);
    bool selectHARM(Text serial, Text type, std::int64_t afterSeq, int, int interval, std::vector<HARMData>* out);
    bool selectHARM_MMA(Text serial, Text type, std::int64_t afterSeq, int, int interval, std::vector<HARMData>* out);
    bool selectPHASE(Text serial, std::int64_t afterSeq, int, int interval, std::vector<PhaseData>* out);

    bool exportRMS(Text serial, Text type, std::int64_t afterSeq, int, int interval, Text fileName, Text comment,
                   Data* data);
    bool exportRMS_MMA(Text serial, Text type, std::int64_t afterSeq, int, int interval, Text fileName, Text comment,
                       Data* data);
    bool exportWAVE(Text serial, Text type, std::int64_t afterSeq, Text fileName, Text comment, Data* data);
    bool exportWATT(Text serial, Text, Text wiring, std::int64_t afterSeq, int, int interval, Text fileName,
                    Text comment, Data* data);
    bool exportWATT_UNB(Text serial, Text, Text wiring, std::int64_t afterSeq, int, int interval, Text fileName,
                        Text comment, Data* data);
    bool exportWATT_MMA(Text serial, Text, Text wiring, std::int64_t afterSeq, int, int interval, Text fileName,
                        Text comment, Data* data);
    bool exportHARM(Text serial, Text type, std::int64_t afterSeq, int, int interval, Text fileName, Text comment,
                    Data* data);
    bool exportHARM_MMA(Text serial, Text type, std::int64_t afterSeq, int, int interval, Text fileName, Text comment,
                        Data* data);

    bool importRMS(Data* data) { return importInto(Table::RMS, data); }
    bool importRMS_MMA(Data* data) { return importInto(Table::RMS_MMA, data); }
    bool importWAVE(Data* data) { return importInto(Table::WAVE, data); }
    bool importWATT(Data* data) { return importInto(Table::WATT, data); }
    bool importWATT_UNB(Data* data) { return importInto(Table::WATT_UNB, data); }
    bool importWATT_MMA(Data* data) { return importInto(Table::WATT_MMA, data); }
    bool importHARM(Data* data) { return importInto(Table::HARM, data); }
    bool importHARM_MMA(Data* data) { return importInto(Table::HARM_MMA, data); }

    bool busy = false; ///< Set while an operation runs.

private:
    struct Row {
        Table table;
        std::string serial;
        RecordTime time;
        std::vector<std::string> values;
    };

    /// What a measurement holds outside the file. It is kept per model, because a scene that is rebuilt in the middle
    /// of a measurement carries on with a new datasource.
    struct Measurement {
        UnbalancedSteps unbalanced;
        std::deque<Row> waitingForRoom;
        bool lostRows = false; ///< Since the latest row that was stored.
    };

    class Export;

    class BusyScope {
    public:
        explicit BusyScope(bool& flag) : _flag(flag), _before(std::exchange(flag, true)) {}
        ~BusyScope() { _flag = _before; }

    private:
        bool& _flag;
        bool _before;
    };

    static Measurement& measurementOf(Text modelName);

    std::string databaseName() const { return _modelName + ".db"; }
    std::string path() const;
    /// Where an earlier version put a file that was replaced, until it had shed it.
    std::string oldFilePath() const { return path() + "-old"; }
    bool openTables();
    bool replaceFile();
    void removeFiles() const;
    /// Deletes the file without waiting for the system to drop its pages.
    static void discard(Text file);
    /// Puts an empty file in place of the one that this alone has open. False when someone else has it open too, and
    /// nothing on failure. Either way it is open afterwards, unless it failed.
    std::optional<bool> startAfresh();
    bool readNumbers(std::vector<std::pair<std::string, std::int64_t>>& numbers);
    bool isSound();
    bool execute(const char* statements);
    bool check(int status, const char* query = "");

    bool insertFields(Table table, Text serial, const Fields& fields);
    bool store(Row row);
    bool storeWaitingRows();
    bool insertRow(const Row& row);

    bool forEachRow(Selection selection, Text select, const std::function<void(const Statement&)>& visit);
    bool importInto(Table table, Data* data);

    std::string _modelName;
    Measurement& _measurement;
    sqlite3* _db = nullptr;
    /// Each table's insert, once it has been prepared. They are finalized before the connection is closed.
    std::array<std::unique_ptr<Statement>, size_t(Table::WAVE) + 1> _inserts;
    bool _durable = true;
    int _lastStatus = 0; ///< SQLite's result code of the latest statement.
    /// Lets work that may outlive this datasource, such as an export in steps, find out whether it is still there.
    std::shared_ptr<Datasource*> _self = std::make_shared<Datasource*>(this);
};

class Datasource5810BT : public Datasource {
public:
    Datasource5810BT() : Datasource("ZAN5810BT") {}
};

class Datasource5812BT : public Datasource {
public:
    Datasource5812BT() : Datasource("ZAN5812BT") {}
};
