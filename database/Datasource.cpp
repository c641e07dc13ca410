// The datasource's connection, and its single statements.

#include "database/Datasource.h"

#include "core/bridge/NativeInterface.h"
#include "database/Statement.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace {

/// The endings of SQLite's files beside the database, and last the database's own.
constexpr const char* FILE_ENDINGS[] = {"-wal", "-shm", "-journal", ""};

/// SQLite opens a journal that it finds beside the file for reading, to learn whether it is hot, and a file that it may
/// not write to for reading alone: a pipe at any of those names would hold the app up until something wrote to it.
/// SQLite makes only regular files there, so a pipe or a device is none of its own, and goes.
void removeStrayEntries(const std::string& file) {
    for (const char* ending : FILE_ENDINGS) {
        if (engine::Files::isPipeOrDevice(file + ending))
            engine::Files::removeFile(file + ending);
    }
}

} // namespace

Datasource::Datasource(std::string modelName)
    : _modelName(std::move(modelName)), _measurement(measurementOf(_modelName)) {}

Datasource::~Datasource() {
    close();
}

Datasource::Measurement& Datasource::measurementOf(Text modelName) {
    static std::map<std::string, Measurement> measurements;
    return measurements[modelName];
}

bool Datasource::open(bool clear) {
    if (!clear) {
        const BusyScope scope(busy);
        return openTables();
    }
    Clearing clearing;
    return runInOneCall(clearing);
}

bool Datasource::Clearing::step(Datasource& source) {
    const BusyScope scope(source.busy);
    switch (_stage) {
    case Stage::Connecting:
        source._measurement = {};
        advance(source, source.openTables(), Stage::Replacing);
        return true;
    case Stage::Replacing: {
        const std::optional<bool> replaced = source.startAfresh();
        advance(source, replaced.has_value(), replaced.value_or(false) ? Stage::Checking : Stage::Emptying);
        return true;
    }
    case Stage::Emptying: {
        // When someone else has the file open: a table a step. Without a where clause, SQLite frees the table's pages
        // at once, which is its own quickest way; the widest table of a long file takes a long frame, though.
        const bool emptied = source.execute(("delete from " + allTables()[_table].name).c_str());
        if (!emptied || ++_table == allTables().size())
            advance(source, emptied, Stage::Checking);
        return true;
    }
    case Stage::Checking:
        advance(source, source.isSound(), Stage::Open);
        return false;
    case Stage::Open:
    case Stage::Failed:
        break;
    }
    return false;
}

void Datasource::Clearing::advance(Datasource& source, bool ok, Stage next) {
    if (ok) {
        _stage = next;
        return;
    }
    // A file that someone else has locked is in use, not damaged.
    const bool replaced = source._lastStatus != SQLITE_BUSY && source.replaceFile();
    _stage = replaced ? Stage::Open : Stage::Failed;
    if (!replaced)
        source.close();
}

/// Connects, and creates the tables that the file lacks. After a failure it is closed.
bool Datasource::openTables() {
    std::vector<std::string> names;
    const auto prepare = [&](const TableSchema& table) {
        return std::ranges::find(names, table.name) != names.end() || execute(table.create.c_str());
    };
    const bool ready =
        open(databaseName(), false) && getTebleNames(&names) && std::ranges::all_of(allTables(), prepare);
    if (!ready)
        close();
    return ready;
}

bool Datasource::replaceFile() {
    engine::logWarning("%s cannot be used, and is replaced", databaseName().c_str());
    close();
    removeFiles();
    return openTables() && isSound();
}

void Datasource::removeFiles() const {
    for (const char* ending : FILE_ENDINGS)
        engine::Files::removeFile(path() + ending);
}

void Datasource::discard(Text file) {
    if (!btframework::NativeInterface::discardFile(file))
        engine::Files::removeFile(file);
}

std::string Datasource::path() const {
    return engine::Files::getWritablePath() + databaseName();
}

/// The last number that each table gave a row.
bool Datasource::readNumbers(std::vector<std::pair<std::string, std::int64_t>>& numbers) {
    Statement query(_db, "select name, seq from sqlite_sequence");
    while (query.step())
        numbers.emplace_back(query.text(0), query.integer(1));
    return check(query.status());
}

/// SQLite's quickest way to empty a table, a delete without a where clause, still visits every page of it: eight hours
/// of harmonics take about 60 ms. A new file takes next to no time. The numbers of the rows go on from where they were.
std::optional<bool> Datasource::startAfresh() {
    std::vector<std::pair<std::string, std::int64_t>> numbers;
    if (!readNumbers(numbers))
        return std::nullopt;
    // The last connection to close puts what is in the log into the file, and then deletes the log. The rows are
    // worth nothing now, so that need not wait for the disk.
    execute("pragma synchronous = off");
    close();
    // Someone else has the file open, and would go on with the old one.
    if (engine::Files::exists(path() + "-wal"))
        return openTables() ? std::optional<bool>(false) : std::nullopt;

    // To delete a long file takes about as long as to empty it, for the system drops each of its cached pages. The
    // platform takes it from its name at once, and lets go of it away from the app's thread. So does an older file
    // that an earlier version had put aside here.
    discard(oldFilePath());
    discard(path());
    removeFiles();
    if (!openTables() || !execute("begin"))
        return std::nullopt;
    for (const auto& [name, seq] : numbers) {
        Statement restore(_db, "insert into sqlite_sequence (name, seq) values (?, ?)");
        restore.bind(name);
        restore.bind(seq);
        restore.step();
        check(restore.status());
    }
    return execute("commit") ? std::optional<bool>(true) : std::nullopt;
}

/// Whether rows can be stored. On empty tables this takes next to no time.
bool Datasource::isSound() {
    const auto takesRows = [this](const TableSchema& table) {
        return check(Statement(_db, table.insert.c_str()).status());
    };
    Statement inspection(_db, "pragma quick_check(1)");
    const bool intact = inspection.step() && inspection.text(0) == "ok";
    return check(inspection.status()) && intact && std::ranges::all_of(allTables(), takesRows);
}

bool Datasource::open(Text fileName, bool /*unused*/) {
    if (_db)
        return true;
    const std::string file = engine::Files::getWritablePath() + fileName;
    constexpr int FLAGS = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    removeStrayEntries(file);
    // A new file is made in the journal's mode, and SQLite waits for the disk as it turns to the log, unless told.
    const bool ready = check(sqlite3_open_v2(file.c_str(), &_db, FLAGS, nullptr)) &&
                       (_durable || execute("pragma synchronous = off")) && execute(CONNECTION_SETTINGS);
    if (ready) {
        if (!_durable)
            setDurable(false);
        return true;
    }
    close();
    return false;
}

bool Datasource::close() {
    // A statement that is still prepared would keep the connection open. A transaction that is open is rolled back.
    _inserts = {};
    return sqlite3_close(std::exchange(_db, nullptr)) == SQLITE_OK;
}

void Datasource::setDurable(bool durable) {
    _durable = durable;
    if (_db)
        execute(durable ? "pragma synchronous = normal; pragma wal_autocheckpoint = 1000"
                        : "pragma synchronous = off; pragma wal_autocheckpoint = 250");
}

bool Datasource::getTebleNames(std::vector<std::string>* names) {
    const BusyScope scope(busy);
    Statement query(_db, "select name from sqlite_master where type = 'table'");
    while (query.step())
        names->emplace_back(query.text(0));
    return check(query.status());
}

bool Datasource::insert(Table table, Text serial, RecordTime time, std::span<const std::string_view> values) {
    const BusyScope scope(busy);
    std::unique_ptr<Statement>& insert = _inserts[size_t(table)];
    if (!insert)
        insert = std::make_unique<Statement>(_db, schemaOf(table).insert.c_str());
    insert->bind(serial);
    insert->bind(time);
    for (const std::string_view value : values)
        insert->bind(value);
    insert->step();
    const int status = insert->status();
    // Ready for the next row, and holding no text of this one. One that could not be prepared is tried anew.
    if (!insert->reset())
        insert.reset();
    return check(status);
}

bool Datasource::doInsert(Text statement, Text serial, RecordTime time, std::span<const std::string> values) {
    const std::vector<std::string_view> views(values.begin(), values.end());
    const auto table = std::ranges::find(allTables(), statement, &TableSchema::insert);
    if (table != allTables().end())
        return insert(table->id, serial, time, views);

    const BusyScope scope(busy);
    Statement other(_db, statement.c_str());
    other.bind(serial);
    other.bind(time);
    for (const std::string_view value : views)
        other.bind(value);
    other.step();
    return check(other.status());
}

bool Datasource::beginRows() {
    return execute("begin");
}

bool Datasource::commitRows() {
    // After some failures, such as a full disk, SQLite has rolled the transaction back already.
    if (!_db || sqlite3_get_autocommit(_db))
        return false;
    if (execute("commit"))
        return true;
    execute("rollback");
    return false;
}

bool Datasource::doDelete(Text statement) {
    const BusyScope scope(busy);
    return execute(statement.c_str());
}

bool Datasource::execute(const char* statements) {
    return check(sqlite3_exec(_db, statements, nullptr, nullptr, nullptr));
}

bool Datasource::check(int status, const char* query) {
    _lastStatus = status;
    if (status != SQLITE_OK)
        engine::logError("sqlite:[%s]%s\n", _db ? sqlite3_errmsg(_db) : "the database is not open", query);
    return status == SQLITE_OK;
}
