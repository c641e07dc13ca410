#pragma once

#include "database/Statement.h"

#include <string>

/// A bare SQLite database in the writable folder. It logs nothing, and stays open until `close`.
class SqliteHelper {
public:
    virtual ~SqliteHelper() = default;

    bool open(const std::string& fileName);
    bool close();

    /// Runs the statement once, with one text for each of its "?". Gives SQLite's result code, 0 on success.
    template <class... Texts>
    int exec(const char* sql, const Texts*... texts) {
        Statement statement(db, sql);
        (statement.bind(texts), ...);
        statement.step();
        return statement.status();
    }

    sqlite3* db = nullptr;
};
