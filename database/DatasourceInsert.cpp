// The datasource's way in for record lines.

#include "core/text/StringUtils.h"
#include "database/Datasource.h"
#include "engine/base/Format.h"

#include <sqlite3.h>

#include <numbers>

namespace {

using Fields = Datasource::Fields;

/// An hour of a reading a second.
constexpr size_t MOST_WAITING_ROWS = 3600;

enum WaveField {
    WAVE_F_FIELD = FIRST_DATA_FIELD,
    WAVE_RMS_FIELD,
    WAVE_OFFSET_FIELD,
    WAVE_SCALE_FIELD,
    WAVE_RANGE_FIELD,
    WAVE_COUNT_FIELD,
    WAVE_FIRST_SAMPLE_FIELD,
};

std::string fieldOrEmpty(const Fields& fields, size_t index) {
    return index < fields.size() ? fields[index] : std::string();
}

bool hasMode(const Fields& fields, const char* mode) {
    return fieldOrEmpty(fields, MODE_FIELD) == mode;
}

std::optional<RecordTime> timeOf(const Fields& fields) {
    return parseDateTime(fieldOrEmpty(fields, DATE_FIELD) + "," + fieldOrEmpty(fields, TIME_FIELD));
}

/// The samples in amperes or volts, each followed by a comma. The range is an RMS value, so full scale is its peak.
std::string scaledSamples(const Fields& fields, float range) {
    const auto wholeNumber = [&](size_t field) { return static_cast<float>(engine::toInt(fields[field])); };
    const float offset = wholeNumber(WAVE_OFFSET_FIELD);
    const float scale = wholeNumber(WAVE_SCALE_FIELD);
    const auto count =
        std::min<std::int64_t>(engine::toInt(fields[WAVE_COUNT_FIELD]), std::ssize(fields) - WAVE_FIRST_SAMPLE_FIELD);

    std::string samples;
    for (std::int64_t i = 0; i < count; ++i) {
        const float level = (wholeNumber(WAVE_FIRST_SAMPLE_FIELD + i) - offset) / scale * range;
        samples += engine::format("%f,", static_cast<float>(level * std::numbers::sqrt2));
    }
    return samples;
}

bool lacksRoom(int status) {
    return status == SQLITE_FULL || status == SQLITE_IOERR;
}

} // namespace

bool Datasource::add(Text serial, Text recordLine) {
    const Fields fields = btframework::StringUtils::split(recordLine);
    const std::string function = fieldOrEmpty(fields, FUNCTION_FIELD);
    if (function == "ACA" || function == "ACV")
        return insertRMS(serial, &fields);
    if (function == "WATT" && UnbalancedSteps::isUnbalanced(fieldOrEmpty(fields, FIRST_DATA_FIELD)))
        return insertWATT_UNB(serial, &fields);
    if (function == "WATT")
        return insertWATT(serial, &fields);
    if (function == "HARM")
        return insertHARM(serial, &fields);
    return function == "PHASE" && insertPHASE(serial, &fields);
}

bool Datasource::insertRMS(Text serial, const Fields* fields) {
    if (hasMode(*fields, "WAVE"))
        return insertWAVE(serial, fields);
    return hasMode(*fields, "MMA") ? insertRMS_MMA(serial, fields) : insertFields(Table::RMS, serial, *fields);
}

bool Datasource::insertRMS_MMA(Text serial, const Fields* fields) {
    return insertFields(Table::RMS_MMA, serial, *fields);
}

bool Datasource::insertWATT(Text serial, const Fields* fields) {
    return hasMode(*fields, "MMA") ? insertWATT_MMA(serial, fields) : insertFields(Table::WATT, serial, *fields);
}

bool Datasource::insertWATT_MMA(Text serial, const Fields* fields) {
    return insertFields(Table::WATT_MMA, serial, *fields);
}

bool Datasource::insertHARM(Text serial, const Fields* fields) {
    return hasMode(*fields, "MMA") ? insertHARM_MMA(serial, fields) : insertFields(Table::HARM, serial, *fields);
}

bool Datasource::insertHARM_MMA(Text serial, const Fields* fields) {
    return insertFields(Table::HARM_MMA, serial, *fields);
}

bool Datasource::insertPHASE(Text serial, const Fields* fields) {
    return insertFields(Table::PHASE, serial, *fields);
}

bool Datasource::insertWAVE(Text serial, const Fields* fields) {
    const Fields& record = *fields;
    const std::optional<RecordTime> time = timeOf(record);
    if (!time || record.size() < WAVE_FIRST_SAMPLE_FIELD)
        return false;

    const std::vector<Column>& columns = schemaOf(Table::WAVE).values;
    const std::string range = columns[WAVE_RANGE].withoutUnit(record[WAVE_RANGE_FIELD]);
    Fields values = {record[FUNCTION_FIELD], columns[WAVE_F].withoutUnit(record[WAVE_F_FIELD]),
                     columns[WAVE_RMS].withoutUnit(record[WAVE_RMS_FIELD]), range,
                     scaledSamples(record, static_cast<float>(engine::toDouble(range)))};
    return store({Table::WAVE, serial, *time, std::move(values)});
}

bool Datasource::insertWATT_UNB(Text serial, const Fields* fields) {
    const std::optional<RecordTime> time = timeOf(*fields);
    if (!time)
        return false;
    UnbalancedSteps& steps = _measurement.unbalanced;
    if (const auto outcome = steps.take(*fields); outcome != UnbalancedSteps::Outcome::Row)
        return outcome == UnbalancedSteps::Outcome::Standby;

    Fields values = {(*fields)[FIRST_DATA_FIELD]};
    values.insert(values.end(), steps.values().begin(), steps.values().end());
    return store({Table::WATT_UNB, serial, *time, std::move(values)});
}

/// For the tables whose values stand in the record line one after the other.
bool Datasource::insertFields(Table table, Text serial, const Fields& fields) {
    const TableSchema& schema = schemaOf(table);
    size_t field = schema.firstValueField();
    const std::optional<RecordTime> time = timeOf(fields);
    if (!time || fields.size() < field + schema.values.size())
        return false;

    Fields values;
    if (schema.typeColumn)
        values.push_back(fields[schema.typeField]);
    for (const Column& column : schema.values)
        values.push_back(column.withoutUnit(fields[field++]));
    return store({table, serial, *time, std::move(values)});
}

bool Datasource::store(Row row) {
    if (storeWaitingRows() && insertRow(row))
        return true;
    if (lacksRoom(_lastStatus) && _measurement.waitingForRoom.size() < MOST_WAITING_ROWS)
        _measurement.waitingForRoom.push_back(std::move(row));
    return false;
}

/// False while there is still no room.
bool Datasource::storeWaitingRows() {
    for (auto& waiting = _measurement.waitingForRoom; _db && !waiting.empty(); waiting.pop_front()) {
        if (!insertRow(waiting.front()) && lacksRoom(_lastStatus))
            return false;
    }
    return true;
}

bool Datasource::insertRow(const Row& row) {
    return doInsert(schemaOf(row.table).insert, row.serial, row.time, row.values);
}
