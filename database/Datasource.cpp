// The datasource's connection, and its single statements.

#include "database/Datasource.h"

#include "database/Statement.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/runtime/Slices.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>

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
    engine::Slices::finish([&] { return clearing.step(*this); });
    return clearing.succeeded();
}

bool Datasource::Clearing::step(Datasource& source) {
    const BusyScope scope(source.busy);
    switch (_stage) {
    case Stage::Connecting:
        source._measurement = {};
        advance(source, source.openTables(), Stage::Emptying);
        return true;
    case Stage::Emptying: {
        // A few rows at a time: a statement cannot be cut into slices, and it would empty the widest table of a day
        // at one go.
        const std::string& name = allTables()[_table].name;
        const bool deleted =
            source.execute(("delete from " + name + " where SEQ in (select SEQ from " + name + " limit 100)").c_str());
        const bool tableIsEmpty = deleted && sqlite3_changes(source._db) == 0;
        if (!deleted || (tableIsEmpty && ++_table == allTables().size()))
            advance(source, deleted, Stage::Checking);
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
    for (const char* ending : {"-wal", "-shm", "-journal", ""})
        engine::Files::removeFile(engine::Files::getWritablePath() + databaseName() + ending);
    return openTables() && isSound();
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
    const std::string path = engine::Files::getWritablePath() + fileName;
    constexpr int FLAGS = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (check(sqlite3_open_v2(path.c_str(), &_db, FLAGS, nullptr)) && execute(CONNECTION_SETTINGS)) {
        if (!_durable)
            setDurable(false);
        return true;
    }
    close();
    return false;
}

bool Datasource::close() {
    return sqlite3_close(std::exchange(_db, nullptr)) == SQLITE_OK;
}

void Datasource::setDurable(bool durable) {
    _durable = durable;
    if (_db)
        execute(durable ? "pragma synchronous = normal" : "pragma synchronous = off");
}

bool Datasource::getTebleNames(std::vector<std::string>* names) {
    const BusyScope scope(busy);
    Statement query(_db, "select name from sqlite_master where type = 'table'");
    while (query.step())
        names->emplace_back(query.text(0));
    return check(query.status());
}

bool Datasource::doInsert(Text statement, Text serial, RecordTime time, std::span<const std::string> values) {
    const BusyScope scope(busy);
    Statement insert(_db, statement.c_str());
    insert.bind(serial);
    insert.bind(time);
    for (const std::string& value : values)
        insert.bind(value);
    insert.step();
    return check(insert.status());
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
