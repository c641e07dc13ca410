#pragma once

#include "database/Schema.h"

#include <string_view>

/// What a data file can hold: the rows of one type or wiring from one table.
struct DataKind {
    const char* name; ///< As it stands in the file.
    Table table;
    const char* type;

    /// Null for none.
    static const DataKind* named(std::string_view name);
    /// Null for none. In the current and voltage tables, whatever is not current counts as voltage.
    static const DataKind* of(Table table, std::string_view type);
};
