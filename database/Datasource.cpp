// The datasource's connection, and its single statements.

#include "database/Datasource.h"

#include "database/Statement.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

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
    const BusyScope scope(busy);
    if (clear)
        _measurement = {};
    if (openTables(clear))
        return true;
    // A file that someone else has locked is in use, not damaged.
    if (!clear || _lastStatus == SQLITE_BUSY)
        return false;

    engine::logWarning("%s cannot be used, and is replaced", databaseName().c_str());
    for (const char* ending : {"-wal", "-shm", "-journal", ""})
        engine::Files::removeFile(engine::Files::getWritablePath() + databaseName() + ending);
    return openTables(clear);
}

bool Datasource::openTables(bool clear) {
    std::vector<std::string> names;
    const auto prepare = [&](const TableSchema& table) {
        if (std::ranges::find(names, table.name) == names.end())
            return execute(table.create.c_str());
        return !clear || doDelete("delete from " + table.name);
    };
    const bool ready = open(databaseName(), false) && getTebleNames(&names) &&
                       std::ranges::all_of(allTables(), prepare) && (!clear || isSound());
    if (!ready)
        close();
    return ready;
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
    if (check(sqlite3_open_v2(path.c_str(), &_db, FLAGS, nullptr)) && execute(CONNECTION_SETTINGS))
        return true;
    close();
    return false;
}

bool Datasource::close() {
    return sqlite3_close(std::exchange(_db, nullptr)) == SQLITE_OK;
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
