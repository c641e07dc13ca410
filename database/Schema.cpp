#include "database/Schema.h"

#include "database/Readings.h"
#include "engine/base/Format.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

struct Quantity {
    const char* column;
    const char* title;
    const char* titleUnit;
    std::array<const char*, 2> units;
};

constexpr Quantity FREQUENCY{"F", "f", "Hz", {"Hz"}};
constexpr Quantity LEVEL{"RMS", "AC*", "*", {"A", "V"}};
constexpr Quantity CURRENT{"A", "ACA", "A", {"A"}};
constexpr Quantity VOLTAGE{"V", "ACV", "V", {"V"}};
constexpr Quantity ACTIVE{"P", "P", "kW", {"kW"}};
constexpr Quantity APPARENT{"S", "S", "kVA", {"kVA"}};
constexpr Quantity REACTIVE{"Q", "Q", "kVar", {"kVar"}};
constexpr Quantity POWER_FACTOR{"PF", "PF", "_", {}};
constexpr Quantity PHASE_ANGLE{"PA", "THETA", "deg", {}};
constexpr Quantity THD_F{"THDF", "THD-F", "%", {"%"}};
constexpr Quantity THD_R{"THDR", "THD-R", "%", {"%"}};
constexpr Quantity RATE{"RATE", "", "%", {"%"}};

using Columns = std::vector<Column>;
using Endings = std::vector<const char*>;

/// For each quantity, one column for each ending.
Columns columns(const std::vector<Quantity>& quantities, const Endings& endings = {""}) {
    Columns list;
    for (const Quantity& quantity : quantities) {
        for (const char* ending : endings) {
            list.push_back({engine::format("%s%s", quantity.column, ending), quantity.units,
                            engine::format("%s%s[%s]", quantity.title, ending, quantity.titleUnit)});
        }
    }
    return list;
}

/// The summary, then a run through the orders for each ending of the levels, and of the rates.
Columns harmonicsColumns(const Endings& endings = {""}) {
    Columns list = columns({LEVEL, THD_F, THD_R}, endings);
    for (const Quantity& quantity : {LEVEL, RATE}) {
        for (const char* ending : endings) {
            for (int order = 1; order <= HARMONIC_ORDERS; ++order)
                list.push_back({engine::format("%s%02d%s", quantity.column, order, ending), quantity.units});
        }
    }
    return list;
}

Columns operator+(Columns left, const Columns& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

void composeWriting(TableSchema& table) {
    std::string declarations = "SEQ integer primary key autoincrement, SERIAL text, TIMESTAMP integer";
    std::string names = "SERIAL, TIMESTAMP";
    std::string parameters = "?, ?";
    const Columns type = table.typeColumn ? Columns{{.name = table.typeColumn, .isText = true}} : Columns{};
    for (const Column& column : type + table.values) {
        declarations += ", " + column.name + (column.isText ? " text" : " numeric");
        names += ", " + column.name;
        parameters += ", ?";
    }
    table.create = "create table " + table.name + " (" + declarations + ")";
    table.insert = "insert into " + table.name + " (" + names + ") values (" + parameters + ")";
}

std::string candidatesOf(const TableSchema& table) {
    const std::string ofType = table.typeColumn ? engine::format(" and %s = ?", table.typeColumn) : "";
    return " from " + table.name + " where SEQ > ? and SERIAL = ?" + ofType;
}

void composeReading(TableSchema& table) {
    std::string valueNames;
    for (const Column& column : table.values)
        valueNames += ", " + column.name;
    table.select = table.selectOf(valueNames);
    table.probe = "select SEQ" + candidatesOf(table) + " order by SEQ desc limit 1";
}

std::vector<TableSchema> describeTables() {
    const Endings statistics = {"_INST", "_MAX", "_MIN", "_AVG"};
    const std::vector<Quantity> power = {CURRENT, VOLTAGE, ACTIVE, APPARENT, REACTIVE, POWER_FACTOR, PHASE_ANGLE};
    const Columns phases = columns({CURRENT, VOLTAGE, ACTIVE}, {"1", "2", "3"});
    const Columns totals = columns({ACTIVE, APPARENT, REACTIVE, POWER_FACTOR});
    const Columns peak = columns({LEVEL}, {"_PEAK"});
    const Columns waveform = {{"RANGE", LEVEL.units}, {.name = "DATA", .isText = true}};

    // In the order of `Table`.
    std::vector<TableSchema> tables = {
        {Table::RMS, "RMS", "TYPE", FUNCTION_FIELD, columns({FREQUENCY, LEVEL})},
        {Table::WATT, "WATT", "WIRING", FIRST_DATA_FIELD, columns(power)},
        {Table::WATT_UNB, "WATT_UNB", "WIRING", FIRST_DATA_FIELD, phases + totals},
        {Table::HARM, "HARM", "TYPE", FIRST_DATA_FIELD, harmonicsColumns()},
        {Table::RMS_MMA, "RMS_MMA", "TYPE", FUNCTION_FIELD, columns({FREQUENCY, LEVEL}, statistics) + peak},
        {Table::WATT_MMA, "WATT_MMA", "WIRING", FIRST_DATA_FIELD, columns(power, statistics)},
        {Table::HARM_MMA, "HARM_MMA", "TYPE", FIRST_DATA_FIELD, harmonicsColumns(statistics)},
        {Table::PHASE, "PHASE", nullptr, {}, {{.name = "RESULT", .isText = true}}},
        {Table::WAVE, "WAVE", "TYPE", FUNCTION_FIELD, columns({FREQUENCY, LEVEL}) + waveform},
    };
    for (TableSchema& table : tables) {
        composeWriting(table);
        composeReading(table);
    }
    return tables;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The length of the number that the text begins with, in the decimal form that the meter writes, or 0. An exponent
/// is taken too, since it is still a number that the database and the files read alike.
size_t numberLength(std::string_view text) {
    size_t at = 0;
    const auto skipSign = [&] { at += at < text.size() && (text[at] == '-' || text[at] == '+') ? 1 : 0; };
    const auto skipDigits = [&] {
        const size_t from = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        return at - from;
    };
    skipSign();
    size_t digits = skipDigits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += skipDigits();
    }
    if (digits == 0)
        return 0;
    if (const size_t mantissa = at; at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        skipSign();
        if (skipDigits() == 0)
            at = mantissa;
    }
    return at;
}

/// The readings are single-precision floats. A number that would become infinite there, or would sink to a
/// denormal or to zero though it is not zero, is nothing that the meter meant.
bool fitsAFloat(std::string_view number) {
    if (number.starts_with('+'))
        number.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    const double size = std::abs(value);
    return error == std::errc() && end == number.data() + number.size() && size <= FLT_MAX &&
           (size == 0 || size >= FLT_MIN);
}

} // namespace

bool isWholeNumber(std::string_view text) {
    if (text.starts_with('-') || text.starts_with('+'))
        text.remove_prefix(1);
    return !text.empty() && std::ranges::all_of(text, isDigit);
}

std::string_view cutUnit(std::string_view value, std::string_view unit) {
    return value.substr(0, value.find(unit));
}

std::string Column::withoutUnit(std::string_view value) const {
    for (const char* unit : units) {
        if (unit)
            value = cutUnit(value, unit);
    }
    return std::string(value);
}

bool Column::takes(std::string_view value) const {
    if (value.empty() || value == "OL" || value == "Lo" || value == NO_VALUE_TEXT)
        return true;
    const size_t length = numberLength(value);
    if (length > 0 && !fitsAFloat(value.substr(0, length)))
        return false;
    const std::string_view unit = value.substr(length);
    // A unit alone is kept as no value, as the cut leaves it.
    return unit.empty() || std::ranges::any_of(units, [&](const char* own) { return own && unit == own; });
}

std::string TableSchema::selectOf(const std::string& valueNames) const {
    if (!hasBuckets())
        return "select SEQ, TIMESTAMP" + valueNames + candidatesOf(*this) + " order by SEQ desc limit 1";
    // The rows are chosen by number first, so that the wide rows themselves are never sorted.
    const std::string interval = typeColumn ? "?4" : "?3";
    const std::string bucket = "(TIMESTAMP + " + interval + " - 1) / " + interval + " * " + interval;
    return "with NEWEST as (select max(SEQ)" + candidatesOf(*this) + " group by " + bucket + ") select SEQ, " + bucket +
           valueNames + " from " + name + " where SEQ in NEWEST order by SEQ";
}

std::string TableSchema::titles(std::string_view type) const {
    std::string text;
    for (const Column& column : values) {
        if (!column.title.empty())
            text += column.title + ",";
    }
    std::ranges::replace(text, '*', type == "ACA" ? 'A' : 'V');
    return text;
}

std::span<const TableSchema> allTables() {
    static const std::vector<TableSchema> tables = describeTables();
    return tables;
}

const TableSchema& schemaOf(Table table) {
    return allTables()[static_cast<size_t>(table)];
}
