// The datasource's way out for reading records.

#include "database/Columns.h"
#include "database/Datasource.h"
#include "engine/base/Format.h"

#include <algorithm>
#include <cmath>

namespace {

/// Fills a record from its table's values, in the order in which the record names them. `Values` gives a value by its
/// index among them, as a `number`, as `samples` or as `text`.
template <class Values>
class RecordReader {
public:
    RecordReader(const Values& values, bool hasStatistics) : _values(values), _hasStatistics(hasStatistics) {}

    // Takes four columns with statistics and one without. Starting at column 0 with statistics, it
    // reads 0 to 3 and leaves `_column` at 4 for the next value.
    void operator()(const StoredQuantity&, ValueGroup& group) {
        group = groupAt(_column, 1);
        _column += groupWidth();
    }

    void operator()(const StoredQuantity&, float& value, const char* = "") { value = _values.number(_column++); }

    // The columns stand by statistic first and by order second: one figure for all the orders,
    // then the next figure for all of them. With N orders, the figures of index 2 are in columns
    // 2, N + 2, 2N + 2 and 3N + 2, counted from the start of the block.
    void operator()(const StoredQuantity&, std::array<HARMOrderData, HARMONIC_ORDERS>& orders,
                    ValueGroup HARMOrderData::*figure) {
        for (int order = 0; order < HARMONIC_ORDERS; ++order)
            orders[order].*figure = groupAt(_column + order, HARMONIC_ORDERS);
        _column += HARMONIC_ORDERS * groupWidth();
    }

    void operator()(const StoredQuantity&, std::vector<float>& samples) { samples = _values.samples(_column++); }
    void operator()(const StoredQuantity&, std::string& text) { text = _values.text(_column++); }

    // A table without statistics has no column for the peak, so the instantaneous value stands in
    // and `_column` stays put. The group must therefore have been read before its peak.
    void peak(const StoredQuantity&, float& peak, const ValueGroup& group) {
        peak = _hasStatistics ? _values.number(_column++) : group.inst;
    }

    // Passes over a column that the record does not keep. Without the step, every later value
    // would come from the column before its own.
    void skip(const StoredQuantity&) { ++_column; }

private:
    int groupWidth() const { return _hasStatistics ? 4 : 1; }

    /// The tables have the maximum before the minimum.
    ValueGroup groupAt(int column, int stride) const {
        const auto at = [&](int index) { return _values.number(column + index * stride); };
        const float inst = at(0);
        // Returns before the other figures are read, as the columns there belong to other values
        // or lie past the end.
        if (!_hasStatistics)
            return {inst, inst, inst, inst};
        return {.inst = inst, .min = at(2), .max = at(1), .avg = at(3)};
    }

    // Held by reference, so the values must outlive the reader.
    const Values& _values;
    bool _hasStatistics;
    // Counts from the first value and is never set back, so each record needs a reader of its own.
    int _column = 0;
};

/// The values of a result row.
struct RowValues {
    const Statement& row;

    float number(int index) const { return columnFloat(row, FIRST_VALUE_COLUMN + index); }
    std::vector<float> samples(int index) const { return columnSamples(row, FIRST_VALUE_COLUMN + index); }
    std::string text(int index) const { return std::string(row.text(FIRST_VALUE_COLUMN + index)); }
};

/// Each value's own index, in place of the value.
struct ValueIndices {
    // A float holds whole numbers exactly up to 2^24, so the index comes back unchanged when
    // `valueNamesOf` turns it into a `size_t`.
    float number(int index) const { return float(index); }
    // Samples and texts cannot carry an index, so only fields that are single numbers can be
    // looked up this way.
    std::vector<float> samples(int) const { return {}; }
    std::string text(int) const { return {}; }
};

// `hasStatistics` must be that of the table the row came from, since it decides how many columns
// each group takes.
template <class Record>
void readRecord(Record& record, const Statement& row, bool hasStatistics) {
    record.seq = row.integer(SEQ_COLUMN);
    record.timestamp = row.integer(TIME_COLUMN);
    const RowValues values{row};
    RecordReader reader(values, hasStatistics);
    record.visitColumns(reader);
}

/// The columns that fill these fields, as `selectOf` takes them. A record is filled with the indices of the table's
/// values, so that each field picks the index of its own.
std::string valueNamesOf(const TableSchema& table, std::span<const ReadingField> fields) {
    return withRecordOf(table.id, [&](auto indices) {
        const ValueIndices values;
        RecordReader reader(values, table.hasStatistics());
        indices.visitColumns(reader);
        std::string names;
        // With statistics, the maximum of the first group holds 1 and so gives the name of
        // `values[1]`. Without them, all four figures of a group hold the same index and give the
        // same column. Each name brings its own comma in front, so no fields give an empty string.
        for (const ReadingField& field : fields)
            names += ", " + table.values[size_t(field(indices))].name;
        return names;
    });
}

// The probe and the select both begin with these parameters, in this order. A table without a type
// column has no place for the type, so `selection.type` is ignored there.
void bindFilter(Statement& statement, const Selection& selection) {
    statement.bind(selection.afterSeq);
    statement.bind(selection.serial);
    if (schemaOf(selection.table).typeColumn)
        statement.bind(selection.type);
}

} // namespace

// The selection is taken by value because `afterSeq` may be moved below. False can come after some
// rows were already visited.
bool Datasource::forEachRow(Selection selection, Text select, const std::function<void(const Statement&)>& visit) {
    const BusyScope scope(busy);
    const TableSchema& table = schemaOf(selection.table);

    // Most polls find nothing, and merely to prepare the select of a wide table costs far more than to ask.
    Statement probe(_db, table.probe.c_str());
    bindFilter(probe, selection);
    // No row may mean nothing new or a failure, and the status tells which.
    if (!probe.step())
        return check(probe.status(), table.probe.c_str());
    // The filter leaves out `afterSeq` itself, hence the minus one: when the probe finds 120, the
    // select reads what comes after 119.
    if (selection.newestOnly)
        selection.afterSeq = probe.integer(SEQ_COLUMN) - 1;

    Statement query(_db, select.c_str());
    bindFilter(query, selection);
    // Bound after the filter and before the upper end, as the select's parameters stand. An
    // interval of 0 or less is bound as 1.
    if (table.hasBuckets())
        query.bind(std::max(selection.interval, 1));
    // Needs a select that was built with a place for it, as `selectFields` does by passing
    // `has_value()` to `selectOf`.
    if (selection.untilSeq)
        query.bind(*selection.untilSeq);
    while (query.step())
        visit(query);
    return check(query.status(), select.c_str());
}

// Adds to `records` without clearing it, so rows from earlier calls stay in front.
template <class Record>
bool Datasource::select(const Selection& selection, std::vector<Record>* records) {
    const TableSchema& table = schemaOf(selection.table);
    const bool hasStatistics = table.hasStatistics();
    return forEachRow(selection, table.select,
                      [&](const Statement& row) { readRecord(records->emplace_back(), row, hasStatistics); });
}

// The template's body is in this source file, so other sources can link only to the record types
// named here.
template bool Datasource::select(const Selection&, std::vector<RMSData>*);
template bool Datasource::select(const Selection&, std::vector<WAVEData>*);
template bool Datasource::select(const Selection&, std::vector<WData>*);
template bool Datasource::select(const Selection&, std::vector<WUData>*);
template bool Datasource::select(const Selection&, std::vector<HARMData>*);
template bool Datasource::select(const Selection&, std::vector<PhaseData>*);

// Success with no row found leaves `*record` as it was, so a caller cannot take true to mean a new
// record.
bool Datasource::selectNewest(Selection selection, std::shared_ptr<const Reading>* record) {
    selection.newestOnly = true;
    // The argument serves only to name the record type that belongs to the table.
    return withRecordOf(selection.table, [&]<class Record>(const Record&) {
        std::vector<Record> records;
        const bool succeeded = select(selection, &records);
        if (!records.empty())
            *record = std::make_shared<Record>(std::move(records.back()));
        return succeeded;
    });
}

// Gives nothing both for an empty table and for a failed query; the latter goes through `check`
// first.
std::optional<std::int64_t> Datasource::lastSeqOf(Table table) {
    const std::string text = "select SEQ from " + schemaOf(table).name + " order by SEQ desc limit 1";
    Statement query(_db, text.c_str());
    if (query.step())
        return query.integer(SEQ_COLUMN);
    check(query.status(), text.c_str());
    return std::nullopt;
}

bool Datasource::selectFields(const Selection& selection, std::span<const ReadingField> fields,
                              const std::function<void(RecordTime, std::span<const float>)>& visit) {
    const TableSchema& table = schemaOf(selection.table);
    // One buffer serves all the rows, so the span given to `visit` holds its values only during
    // that call.
    std::vector<float> values(fields.size());
    const std::string select = table.selectOf(valueNamesOf(table, fields), selection.untilSeq.has_value());
    return forEachRow(selection, select, [&](const Statement& row) {
        // The select names its columns in the order of `fields`, so `values[i]` belongs to
        // `fields[i]`.
        for (int i = 0; i < std::ssize(values); ++i)
            values[i] = columnFloat(row, FIRST_VALUE_COLUMN + i);
        visit(row.integer(TIME_COLUMN), values);
    });
}

bool Datasource::selectRMS(Text serial, Text type, std::int64_t afterSeq, int, int interval,
                           std::vector<RMSData>* out) {
    return select({Table::RMS, serial, type, afterSeq, interval}, out);
}

bool Datasource::selectRMS_MMA(Text serial, Text type, std::int64_t afterSeq, int, int interval,
                               std::vector<RMSData>* out) {
    return select({Table::RMS_MMA, serial, type, afterSeq, interval}, out);
}

bool Datasource::selectWAVE(Text serial, Text type, std::int64_t afterSeq, std::vector<WAVEData>* out) {
    return select({Table::WAVE, serial, type, afterSeq}, out);
}

// The wiring is what filters the type column here. The unnamed text and the unnamed number are not
// used.
bool Datasource::selectWATT(Text serial, Text, Text wiring, std::int64_t afterSeq, int, int interval,
                            std::vector<WData>* out) {
    return select({Table::WATT, serial, wiring, afterSeq, interval}, out);
}

bool Datasource::selectWATT_UNB(Text serial, Text, Text wiring, std::int64_t afterSeq, int, int interval,
                                std::vector<WUData>* out) {
    return select({Table::WATT_UNB, serial, wiring, afterSeq, interval}, out);
}

bool Datasource::selectWATT_MMA(Text serial, Text, Text wiring, std::int64_t afterSeq, int, int interval,
                                std::vector<WData>* out) {
    return select({Table::WATT_MMA, serial, wiring, afterSeq, interval}, out);
}

bool Datasource::selectHARM(Text serial, Text type, std::int64_t afterSeq, int, int interval,
                            std::vector<HARMData>* out) {
    return select({Table::HARM, serial, type, afterSeq, interval}, out);
}

bool Datasource::selectHARM_MMA(Text serial, Text type, std::int64_t afterSeq, int, int interval,
                                std::vector<HARMData>* out) {
    return select({Table::HARM_MMA, serial, type, afterSeq, interval}, out);
}

// The table is asked with an empty type, since this call has none to filter by.
bool Datasource::selectPHASE(Text serial, std::int64_t afterSeq, int, int interval, std::vector<PhaseData>* out) {
    return select({Table::PHASE, serial, {}, afterSeq, interval}, out);
}

std::string Datasource::toMeasString(float value) {
    // From each of these on, rounding would give a fifth digit.
    constexpr double LIMITS[] = {9.9995, 99.995, 999.95};
    // Each limit that the value stays below adds a decimal: 0.5 is below all three and gives
    // "0.500", while -12.3 is below two and gives "-12.30". The count is kept as an `int`, the
    // type that `%.*f` takes for its precision.
    const int decimals = std::ranges::count_if(LIMITS, [value](double limit) { return std::fabs(value) < limit; });
    return engine::format("%.*f", decimals, value);
}
