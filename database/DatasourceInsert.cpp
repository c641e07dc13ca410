// The datasource's way in for record lines.

#include "core/text/StringUtils.h"
#include "database/Datasource.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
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

/// Tells why a record line is not stored. The line came over the air, so it may hold anything.
bool refuse(const Fields& fields, size_t field, const char* what) {
    const std::string value = btframework::StringUtils::withControlsAs(fieldOrEmpty(fields, field), '?');
    engine::log("A %s record line was refused: its field %zu, \"%s\", is %s",
                fieldOrEmpty(fields, FUNCTION_FIELD).c_str(), field, value.c_str(), what);
    return false;
}

/// Whether each of the columns takes its field, starting at `field`.
bool holdsValues(const Fields& fields, size_t field, const std::vector<Column>& columns) {
    for (const Column& column : columns) {
        if (!column.isText && !column.takes(fields[field]))
            return refuse(fields, field, "no value of its column");
        ++field;
    }
    return true;
}

/// A raw number of a waveform. An empty one reads as 0.
bool holdsWholeNumberOrNothing(const Fields& fields, size_t field) {
    return fields[field].empty() || isWholeNumber(fields[field]) || refuse(fields, field, "no whole number");
}

std::int64_t sampleCount(const Fields& fields) {
    return std::min<std::int64_t>(engine::toInt(fields[WAVE_COUNT_FIELD]),
                                  std::ssize(fields) - WAVE_FIRST_SAMPLE_FIELD);
}

/// The values, the raw numbers and the samples that the count takes, which are never nothing.
bool holdsWaveform(const Fields& fields) {
    const std::vector<Column>& columns = schemaOf(Table::WAVE).values;
    const std::pair<size_t, WaveValue> values[] = {
        {WAVE_F_FIELD, WAVE_F}, {WAVE_RMS_FIELD, WAVE_RMS}, {WAVE_RANGE_FIELD, WAVE_RANGE}};
    for (const auto& [field, column] : values) {
        if (!columns[column].takes(fields[field]))
            return refuse(fields, field, "no value of its column");
    }
    for (const size_t field : {WAVE_OFFSET_FIELD, WAVE_SCALE_FIELD, WAVE_COUNT_FIELD}) {
        if (!holdsWholeNumberOrNothing(fields, field))
            return false;
    }
    for (std::int64_t i = 0; i < sampleCount(fields); ++i) {
        if (const size_t field = WAVE_FIRST_SAMPLE_FIELD + i; !isWholeNumber(fields[field]))
            return refuse(fields, field, "no sample");
    }
    return true;
}

/// The samples in amperes or volts, each followed by a comma. The range is an RMS value, so full scale is its peak.
/// None when a sample comes out as no number, as a scale of 0 makes them.
std::optional<std::string> scaledSamples(const Fields& fields, float range) {
    const auto wholeNumber = [&](size_t field) { return static_cast<float>(engine::toInt(fields[field])); };
    const float offset = wholeNumber(WAVE_OFFSET_FIELD);
    const float scale = wholeNumber(WAVE_SCALE_FIELD);

    std::string samples;
    for (std::int64_t i = 0; i < sampleCount(fields); ++i) {
        const float level = (wholeNumber(WAVE_FIRST_SAMPLE_FIELD + i) - offset) / scale * range;
        const auto sample = static_cast<float>(level * std::numbers::sqrt2);
        if (!std::isfinite(sample)) {
            refuse(fields, WAVE_FIRST_SAMPLE_FIELD + i, "no number once scaled");
            return std::nullopt;
        }
        samples += engine::format("%f,", sample);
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
    if (!time || record.size() < WAVE_FIRST_SAMPLE_FIELD || !holdsWaveform(record))
        return false;

    const std::vector<Column>& columns = schemaOf(Table::WAVE).values;
    const std::string range = columns[WAVE_RANGE].withoutUnit(record[WAVE_RANGE_FIELD]);
    std::optional<std::string> samples = scaledSamples(record, static_cast<float>(engine::toDouble(range)));
    if (!samples)
        return false;
    Fields values = {record[FUNCTION_FIELD], columns[WAVE_F].withoutUnit(record[WAVE_F_FIELD]),
                     columns[WAVE_RMS].withoutUnit(record[WAVE_RMS_FIELD]), range, std::move(*samples)};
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
    if (!time || fields.size() < field + schema.values.size() || !holdsValues(fields, field, schema.values))
        return false;

    Fields values;
    if (schema.typeColumn)
        values.push_back(fields[schema.typeField]);
    for (const Column& column : schema.values)
        values.push_back(column.withoutUnit(fields[field++]));
    return store({table, serial, *time, std::move(values)});
}

bool Datasource::store(Row row) {
    if (storeWaitingRows() && insertRow(row)) {
        _measurement.lostRows = false;
        return true;
    }
    if (lacksRoom(_lastStatus) && _measurement.waitingForRoom.size() < MOST_WAITING_ROWS)
        _measurement.waitingForRoom.push_back(std::move(row));
    else
        _measurement.lostRows = true;
    return false;
}

Storage Datasource::storage() const {
    if (_measurement.lostRows)
        return Storage::Lost;
    return _measurement.waitingForRoom.empty() ? Storage::Stored : Storage::Held;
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
    const std::vector<std::string_view> values(row.values.begin(), row.values.end());
    return insert(row.table, row.serial, row.time, values);
}
