#pragma once

#include "database/Readings.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The one description of the working database's tables. Their statements, the reading of record lines and the columns
// of the data files all follow from it. Which values a table has, and in which order, its reading record says.

enum class Table { RMS, WATT, WATT_UNB, HARM, RMS_MMA, WATT_MMA, HARM_MMA, PHASE, WAVE };

/// The fields of a record line.
enum RecordField { DATE_FIELD, TIME_FIELD, MARKER_FIELD, FUNCTION_FIELD, MODE_FIELD, FIRST_DATA_FIELD };

/// The result columns of every table's `select`. The table's values follow in their order.
enum ResultColumn { SEQ_COLUMN, TIME_COLUMN, FIRST_VALUE_COLUMN };

/// What the meter sends, and the database and the files hold, where there is no value.
inline constexpr const char* NO_VALUE_TEXT = "----";

/// The value up to the first occurrence of the unit; all of it when the unit does not occur.
std::string_view cutUnit(std::string_view value, std::string_view unit);

/// A value column.
struct Column {
    std::string name;
    std::array<const char*, 2> units{}; ///< What the meter may write after its values.
    std::string title;                  ///< In data files. A "*" stands for A or V. Empty for an unnamed column.
    bool isText = false;

    std::string withoutUnit(std::string_view value) const;
    /// Whether the meter could have written the value here: a number, followed by one of the units or by none; "OL",
    /// "Lo" or "----"; or nothing. What a garbled or noisy line leaves in its place is none of these.
    bool takes(std::string_view value) const;
};

/// A whole number, as the raw fields of a waveform hold them: a sign at most, then digits.
bool isWholeNumber(std::string_view text);

/// Every table has the columns SEQ, SERIAL and TIMESTAMP, then its type column if it has one, then its values.
struct TableSchema {
    Table id;
    std::string name;
    const char* typeColumn; ///< Tells the series of one meter apart: TYPE or WIRING. Null for none.
    RecordField typeField;  ///< Where a record line has the type.
    std::vector<Column> values;

    std::string create;
    std::string insert; ///< Takes every column but SEQ.
    /// Takes afterSeq, serial, type and interval, as far as the table has a use for them.
    std::string select;
    /// Takes afterSeq, serial and type, and gives the SEQ of the last row that `select` would give, if any.
    std::string probe;

    /// `select` for only some of the values, given as in ", F, RMS". A bounded one takes the last SEQ after the rest.
    std::string selectOf(const std::string& valueNames, bool bounded = false) const;

    bool hasStatistics() const { return name.ends_with("_MMA"); }
    bool hasBuckets() const { return id != Table::WAVE; }
    /// Where the values begin in a record line.
    size_t firstValueField() const { return FIRST_DATA_FIELD + (typeColumn && typeField == FIRST_DATA_FIELD ? 1 : 0); }
    /// The titles of the values in a data file of that type, each followed by a comma.
    std::string titles(std::string_view type) const;
};

std::span<const TableSchema> allTables();
const TableSchema& schemaOf(Table table);

/// Calls `use` with a blank record of the table's kind, whose `visitColumns` gives the table's values.
template <class Use>
auto withRecordOf(Table table, Use use) {
    switch (table) {
    case Table::RMS:
    case Table::RMS_MMA:
        return use(RMSData());
    case Table::WATT:
    case Table::WATT_MMA:
        return use(WData());
    case Table::WATT_UNB:
        return use(WUData());
    case Table::HARM:
    case Table::HARM_MMA:
        return use(HARMData());
    case Table::WAVE:
        return use(WAVEData());
    case Table::PHASE:
        break;
    }
    return use(PhaseData());
}

/// The values of the WAVE table. Its files hold the first two, then the samples.
enum WaveValue { WAVE_F, WAVE_RMS, WAVE_RANGE, WAVE_DATA };
