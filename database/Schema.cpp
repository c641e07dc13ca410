#include "database/Schema.h"

#include "engine/base/Format.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

using Columns = std::vector<Column>;
using Endings = std::vector<const char*>;

/// Lists the columns that a record names in its `visitColumns`.
class ColumnList {
public:
    explicit ColumnList(bool hasStatistics)
        : _endings(hasStatistics ? Endings{"_INST", "_MAX", "_MIN", "_AVG"} : Endings{""}),
          _hasStatistics(hasStatistics) {}

    void operator()(const StoredQuantity& quantity, const ValueGroup&) {
        for (const char* ending : _endings)
            add(quantity, ending);
    }

    void operator()(const StoredQuantity& quantity, const float&, const char* ending = "") { add(quantity, ending); }

    void operator()(const StoredQuantity& quantity, const std::array<HARMOrderData, HARMONIC_ORDERS>&,
                    ValueGroup HARMOrderData::*) {
        for (const char* ending : _endings) {
            for (int order = 1; order <= HARMONIC_ORDERS; ++order)
                _columns.push_back({engine::format("%s%02d%s", quantity.column, order, ending), quantity.units});
        }
    }

    void operator()(const StoredQuantity& quantity, const std::vector<float>&) { addText(quantity); }
    void operator()(const StoredQuantity& quantity, const std::string&) { addText(quantity); }

    void peak(const StoredQuantity& quantity, const float&, const ValueGroup&) {
        if (_hasStatistics)
            add(quantity, "_PEAK");
    }

    void skip(const StoredQuantity& quantity) { add(quantity, ""); }

    Columns take() { return std::move(_columns); }

private:
    void add(const StoredQuantity& quantity, const char* ending) {
        const std::string title =
            *quantity.title ? engine::format("%s%s[%s]", quantity.title, ending, quantity.titleUnit) : std::string();
        _columns.push_back({engine::format("%s%s", quantity.column, ending), quantity.units, title});
    }

    void addText(const StoredQuantity& quantity) { _columns.push_back({.name = quantity.column, .isText = true}); }

    Endings _endings;
    bool _hasStatistics;
    Columns _columns;
};

Columns valuesOf(const TableSchema& table) {
    return withRecordOf(table.id, [&](auto record) {
        ColumnList list(table.hasStatistics());
        record.visitColumns(list);
        return list.take();
    });
}

void composeWriting(TableSchema& table) {
    std::string declarations = "SEQ integer primary key autoincrement, SERIAL text, TIMESTAMP integer";
    std::string names = "SERIAL, TIMESTAMP";
    std::string parameters = "?, ?";
    Columns columns = table.typeColumn ? Columns{{.name = table.typeColumn, .isText = true}} : Columns{};
    columns.insert(columns.end(), table.values.begin(), table.values.end());
    for (const Column& column : columns) {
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
    // In the order of `Table`.
    std::vector<TableSchema> tables = {
        {Table::RMS, "RMS", "TYPE", FUNCTION_FIELD},
        {Table::WATT, "WATT", "WIRING", FIRST_DATA_FIELD},
        {Table::WATT_UNB, "WATT_UNB", "WIRING", FIRST_DATA_FIELD},
        {Table::HARM, "HARM", "TYPE", FIRST_DATA_FIELD},
        {Table::RMS_MMA, "RMS_MMA", "TYPE", FUNCTION_FIELD},
        {Table::WATT_MMA, "WATT_MMA", "WIRING", FIRST_DATA_FIELD},
        {Table::HARM_MMA, "HARM_MMA", "TYPE", FIRST_DATA_FIELD},
        {Table::PHASE, "PHASE", nullptr, {}},
        {Table::WAVE, "WAVE", "TYPE", FUNCTION_FIELD},
    };
    for (TableSchema& table : tables) {
        table.values = valuesOf(table);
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

std::string TableSchema::selectOf(const std::string& valueNames, bool bounded) const {
    // The bound is numbered, as it comes after the interval, which is named by number where it is used.
    const int filters = typeColumn ? 3 : 2;
    const auto bound = [&](int number) { return bounded ? engine::format(" and SEQ <= ?%d", number) : std::string(); };
    if (!hasBuckets())
        return "select SEQ, TIMESTAMP" + valueNames + candidatesOf(*this) + bound(filters + 1) +
               " order by SEQ desc limit 1";
    // The rows are chosen by number first, so that the wide rows themselves are never sorted. A row is the newest of
    // its bucket unless the series' next row falls in the same bucket without the time stepping back: where the clock
    // was set back, the stretch that it repeats has buckets of its own rather than sharing those of the earlier rows.
    // Framed to the next row, the window holds no more than that.
    const std::string interval = engine::format("?%d", filters + 1);
    const auto bucketNumberOf = [&](const std::string& time) {
        return "(" + time + " + " + interval + " - 1) / " + interval;
    };
    return "with CANDIDATES as (select SEQ, TIMESTAMP, lead(TIMESTAMP) over (order by SEQ rows between current row "
           "and 1 following) as NEXT" +
           candidatesOf(*this) + bound(filters + 2) +
           "), NEWEST as (select SEQ from CANDIDATES where NEXT is null or NEXT < TIMESTAMP or " +
           bucketNumberOf("NEXT") + " != " + bucketNumberOf("TIMESTAMP") + ") select SEQ, " +
           bucketNumberOf("TIMESTAMP") + " * " + interval + valueNames + " from " + name +
           " where SEQ in NEWEST order by SEQ";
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
