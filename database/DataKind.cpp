/*
 * Translates between the kind name in a data file and a table with its type, by scanning one
 * constant list whose entries outlive every caller, so the returned pointers need no freeing.
 */
#include "database/DataKind.h"

namespace {

// Names must stay unique, and so must pairs of table and type, for the lookups stop at the first
// match.
constexpr DataKind DATA_KINDS[] = {
    {"ACA", Table::RMS, "ACA"},
    {"ACV", Table::RMS, "ACV"},
    {"ACA/MAX-MIN", Table::RMS_MMA, "ACA"},
    {"ACV/MAX-MIN", Table::RMS_MMA, "ACV"},
    {"ACA/WAVE", Table::WAVE, "ACA"},
    {"ACV/WAVE", Table::WAVE, "ACV"},
    {"WATT/1P2W", Table::WATT, "1P2W"},
    {"WATT/3P3W", Table::WATT, "3P3W"},
    {"WATT/3P4W", Table::WATT, "3P4W"},
    {"WATT/3P3W-UNB", Table::WATT_UNB, "3P3W-UNB"},
    {"WATT/3P4W-UNB", Table::WATT_UNB, "3P4W-UNB"},
    {"WATT/1P2W/MAX-MIN", Table::WATT_MMA, "1P2W"},
    {"WATT/3P3W/MAX-MIN", Table::WATT_MMA, "3P3W"},
    {"WATT/3P4W/MAX-MIN", Table::WATT_MMA, "3P4W"},
    {"HARM/ACA", Table::HARM, "ACA"},
    {"HARM/ACV", Table::HARM, "ACV"},
    {"HARM/ACA/MAX-MIN", Table::HARM_MMA, "ACA"},
    {"HARM/ACV/MAX-MIN", Table::HARM_MMA, "ACV"},
};

} // namespace

const DataKind* DataKind::named(std::string_view name) {
    for (const DataKind& kind : DATA_KINDS) {
        if (kind.name == name)
            return &kind;
    }
    return nullptr;
}

const DataKind* DataKind::of(Table table, std::string_view type) {
    // Only an exact "ACA" escapes this, so even an empty type becomes "ACV"; a wiring stays as
    // given.
    if (schemaOf(table).typeField == FUNCTION_FIELD && type != "ACA")
        type = "ACV";
    for (const DataKind& kind : DATA_KINDS) {
        // Both must match, since "ACA" alone stands in five entries.
        if (kind.table == table && kind.type == type)
            return &kind;
    }
    return nullptr;
}
