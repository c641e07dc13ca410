// The datasource's way out for reading records.

#include "database/Columns.h"
#include "database/Datasource.h"
#include "engine/base/Format.h"

#include <algorithm>
#include <cmath>

namespace {

/// Fills the numbers of a record in the order of the table's values, which `valueAt` gives by their index.
template <class ValueAt>
class RecordReader {
public:
    RecordReader(ValueAt valueAt, bool hasStatistics) : _valueAt(valueAt), _hasStatistics(hasStatistics) {}

    void read(RMSData& record) {
        groups({&record.f, &record.rms});
        record.rmsPeak = _hasStatistics ? value() : record.rms.inst;
    }

    void read(WAVEData& record) { groups({&record.f, &record.rms}); }

    void read(WData& record) {
        groups({&record.a, &record.v, &record.p, &record.s, &record.q, &record.pf, &record.pa});
    }

    void read(WUData& record) {
        for (float* field : {&record.a1, &record.a2, &record.a3, &record.volt1, &record.volt2, &record.volt3,
                             &record.p1, &record.p2, &record.p3, &record.p, &record.s, &record.q, &record.pf})
            *field = value();
    }

    void read(HARMData& record) {
        groups({&record.rms, &record.thdf, &record.thdr});
        for (const auto quantity : {&HARMOrderData::rms, &HARMOrderData::rate}) {
            int column = _column;
            for (HARMOrderData& order : record.orders)
                order.*quantity = groupAt(column++, HARMONIC_ORDERS);
            _column += HARMONIC_ORDERS * groupWidth();
        }
    }

    void read(PhaseData&) {}

private:
    int groupWidth() const { return _hasStatistics ? 4 : 1; }
    float value() { return _valueAt(_column++); }

    void groups(std::initializer_list<ValueGroup*> targets) {
        for (ValueGroup* group : targets) {
            *group = groupAt(_column, 1);
            _column += groupWidth();
        }
    }

    /// The tables have the maximum before the minimum.
    ValueGroup groupAt(int column, int stride) const {
        const auto at = [&](int index) { return _valueAt(column + index * stride); };
        const float inst = at(0);
        if (!_hasStatistics)
            return {inst, inst, inst, inst};
        return {.inst = inst, .min = at(2), .max = at(1), .avg = at(3)};
    }

    ValueAt _valueAt;
    bool _hasStatistics;
    int _column = 0;
};

template <class Record>
void readRecord(Record& record, const Statement& row, bool hasStatistics) {
    record.seq = row.integer(SEQ_COLUMN);
    record.timestamp = row.integer(TIME_COLUMN);
    RecordReader([&](int index) { return columnFloat(row, FIRST_VALUE_COLUMN + index); }, hasStatistics).read(record);
    if constexpr (std::is_same_v<Record, WAVEData>)
        record.samples = columnSamples(row, FIRST_VALUE_COLUMN + int(WAVE_DATA));
    if constexpr (std::is_same_v<Record, PhaseData>)
        record.result = row.text(FIRST_VALUE_COLUMN);
}

/// Calls `use` with a blank record of the table's kind.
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

/// The columns that fill these fields, as `selectOf` takes them. A record is filled with the indices of the table's
/// values, so that each field picks the index of its own.
std::string valueNamesOf(const TableSchema& table, std::span<const ReadingField> fields) {
    return withRecordOf(table.id, [&](auto indices) {
        RecordReader([](int index) { return float(index); }, table.hasStatistics()).read(indices);
        std::string names;
        for (const ReadingField& field : fields)
            names += ", " + table.values[size_t(field(indices))].name;
        return names;
    });
}

void bindFilter(Statement& statement, const Selection& selection) {
    statement.bind(selection.afterSeq);
    statement.bind(selection.serial);
    if (schemaOf(selection.table).typeColumn)
        statement.bind(selection.type);
}

} // namespace

bool Datasource::forEachRow(Selection selection, Text select, const std::function<void(const Statement&)>& visit) {
    const BusyScope scope(busy);
    const TableSchema& table = schemaOf(selection.table);

    // Most polls find nothing, and merely to prepare the select of a wide table costs far more than to ask.
    Statement probe(_db, table.probe.c_str());
    bindFilter(probe, selection);
    if (!probe.step())
        return check(probe.status(), table.probe.c_str());
    if (selection.newestOnly)
        selection.afterSeq = probe.integer(SEQ_COLUMN) - 1;

    Statement query(_db, select.c_str());
    bindFilter(query, selection);
    if (table.hasBuckets())
        query.bind(std::max(selection.interval, 1));
    if (selection.untilSeq)
        query.bind(*selection.untilSeq);
    while (query.step())
        visit(query);
    return check(query.status(), select.c_str());
}

template <class Record>
bool Datasource::select(const Selection& selection, std::vector<Record>* records) {
    const TableSchema& table = schemaOf(selection.table);
    const bool hasStatistics = table.hasStatistics();
    return forEachRow(selection, table.select,
                      [&](const Statement& row) { readRecord(records->emplace_back(), row, hasStatistics); });
}

template bool Datasource::select(const Selection&, std::vector<RMSData>*);
template bool Datasource::select(const Selection&, std::vector<WAVEData>*);
template bool Datasource::select(const Selection&, std::vector<WData>*);
template bool Datasource::select(const Selection&, std::vector<WUData>*);
template bool Datasource::select(const Selection&, std::vector<HARMData>*);
template bool Datasource::select(const Selection&, std::vector<PhaseData>*);

bool Datasource::selectNewest(Selection selection, std::shared_ptr<const Reading>* record) {
    selection.newestOnly = true;
    return withRecordOf(selection.table, [&]<class Record>(const Record&) {
        std::vector<Record> records;
        const bool succeeded = select(selection, &records);
        if (!records.empty())
            *record = std::make_shared<Record>(std::move(records.back()));
        return succeeded;
    });
}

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
    std::vector<float> values(fields.size());
    const std::string select = table.selectOf(valueNamesOf(table, fields), selection.untilSeq.has_value());
    return forEachRow(selection, select, [&](const Statement& row) {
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

bool Datasource::selectPHASE(Text serial, std::int64_t afterSeq, int, int interval, std::vector<PhaseData>* out) {
    return select({Table::PHASE, serial, {}, afterSeq, interval}, out);
}

std::string Datasource::toMeasString(float value) {
    // From each of these on, rounding would give a fifth digit.
    constexpr double LIMITS[] = {9.9995, 99.995, 999.95};
    const int decimals = std::ranges::count_if(LIMITS, [value](double limit) { return std::fabs(value) < limit; });
    return engine::format("%.*f", decimals, value);
}
