#include "database/Statement.h"

#include <sqlite3.h>

Statement::Statement(sqlite3* db, const char* text)
    : _prepared(db ? sqlite3_prepare_v2(db, text, -1, &_handle, nullptr) : SQLITE_MISUSE), _status(_prepared) {}

Statement::~Statement() {
    sqlite3_finalize(_handle);
}

void Statement::bind(std::string_view text) {
    const char* bytes = text.empty() ? "" : text.data(); // A null pointer would bind NULL.
    if (_status == SQLITE_OK)
        _status = sqlite3_bind_text64(_handle, ++_bound, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void Statement::bind(std::int64_t number) {
    if (_status == SQLITE_OK)
        _status = sqlite3_bind_int64(_handle, ++_bound, number);
}

bool Statement::step() {
    if (_status != SQLITE_OK)
        return false;
    const int result = sqlite3_step(_handle);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        _status = result;
    return result == SQLITE_ROW;
}

bool Statement::reset() {
    if (_prepared != SQLITE_OK)
        return false;
    // The code that it gives is that of the last step, which `_status` has told already.
    sqlite3_reset(_handle);
    sqlite3_clear_bindings(_handle);
    _status = SQLITE_OK;
    _bound = 0;
    return true;
}

bool Statement::isNumber(int column) const {
    const int type = sqlite3_column_type(_handle, column);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

double Statement::number(int column) const {
    return sqlite3_column_double(_handle, column);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(_handle, column);
}

std::string_view Statement::text(int column) const {
    if (sqlite3_column_type(_handle, column) != SQLITE_TEXT)
        return {};
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(_handle, column));
    return {bytes, static_cast<size_t>(sqlite3_column_bytes(_handle, column))};
}
