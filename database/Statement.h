#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

/// One SQLite statement, prepared for as long as this lives. After its first failure it does nothing more, so a caller
/// binds, steps, and looks at `status` once. A statement that is run again and again, such as a table's insert, is
/// `reset` between the runs, for to prepare it anew can cost more than to run it.
class Statement {
public:
    Statement(sqlite3* db, const char* text);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    /// Binds the next parameter. The text is not copied: it must outlive the last step.
    void bind(std::string_view text);
    void bind(std::int64_t number);
    /// True when it stands on a row; false at the end, and on failure.
    bool step();
    /// Ready to be bound and run again, with the failure of the last run forgotten. False when it was never prepared.
    bool reset();

    /// SQLite's result code of the first failure, or 0.
    int status() const { return _status; }

    bool isNumber(int column) const;
    double number(int column) const;
    std::int64_t integer(int column) const;
    /// Empty unless the column holds a text. Valid until the next step.
    std::string_view text(int column) const;

private:
    sqlite3_stmt* _handle = nullptr;
    int _prepared; ///< SQLite's result code of the preparation.
    int _status;
    int _bound = 0;
};
