#include "database/RecordLine.h"

#include "core/text/StringUtils.h"
#include "database/DataKind.h"
#include "database/UnbalancedSteps.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

bool hasMode(const RecordFields& fields, const char* mode) {
    return fieldOrEmpty(fields, MODE_FIELD) == mode;
}

/// Tells why a record line is refused.
bool refuse(const RecordFields& fields, size_t field, const char* what) {
    const std::string value = btframework::StringUtils::withControlsAs(fieldOrEmpty(fields, field), '?');
    engine::log("A %s record line was refused: its field %zu, \"%s\", is %s",
                fieldOrEmpty(fields, FUNCTION_FIELD).c_str(), field, value.c_str(), what);
    return false;
}

/// A line that lacks fields, as one does that has lost a piece on the way.
bool holdsFieldsUpTo(const RecordFields& fields, size_t count) {
    if (fields.size() >= count)
        return true;
    engine::log("A %s record line was refused: it has %zu of the %zu fields that it takes",
                fieldOrEmpty(fields, FUNCTION_FIELD).c_str(), fields.size(), count);
    return false;
}

/// Whether each of the columns takes its field, starting at `field`.
bool holdsValues(const RecordFields& fields, size_t field, const std::vector<Column>& columns) {
    for (const Column& column : columns) {
        if (!column.isText && !column.takes(fields[field]))
            return refuse(fields, field, "no value of its column");
        ++field;
    }
    return true;
}

/// For the tables whose values stand in the record line one after the other. The type, where it has one, is one that
/// the meter measures, so that the row is of a kind that pages show and files hold.
bool holdsFields(Table table, const RecordFields& fields) {
    const TableSchema& schema = schemaOf(table);
    const size_t field = schema.firstValueField();
    if (!holdsFieldsUpTo(fields, field + schema.values.size()))
        return false;
    if (schema.typeColumn && !DataKind::of(table, fields[schema.typeField]))
        return refuse(fields, schema.typeField, "no type of its table");
    return holdsValues(fields, field, schema.values);
}

/// A raw number of a waveform. An empty one reads as 0.
bool holdsWholeNumberOrNothing(const RecordFields& fields, size_t field) {
    return fields[field].empty() || isWholeNumber(fields[field]) || refuse(fields, field, "no whole number");
}

std::int64_t sampleCount(const RecordFields& fields) {
    return std::min<std::int64_t>(engine::toInt(fields[WAVE_COUNT_FIELD]),
                                  std::ssize(fields) - WAVE_FIRST_SAMPLE_FIELD);
}

/// The values, the raw numbers and the samples that the count takes, which are never nothing, and that the samples
/// come out as numbers.
bool holdsWaveform(const RecordFields& fields) {
    if (!holdsFieldsUpTo(fields, WAVE_FIRST_SAMPLE_FIELD))
        return false;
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
    return waveformSamples(fields).has_value();
}

} // namespace

std::string fieldOrEmpty(const RecordFields& fields, size_t index) {
    return index < fields.size() ? fields[index] : std::string();
}

std::optional<RecordTime> recordTimeOf(const RecordFields& fields) {
    return parseDateTime(fieldOrEmpty(fields, DATE_FIELD) + "," + fieldOrEmpty(fields, TIME_FIELD));
}

std::optional<Table> tableOfReading(const RecordFields& fields) {
    const std::string function = fieldOrEmpty(fields, FUNCTION_FIELD);
    const bool isMaxMin = hasMode(fields, "MMA");
    if (function == "ACA" || function == "ACV")
        return hasMode(fields, "WAVE") ? Table::WAVE : isMaxMin ? Table::RMS_MMA : Table::RMS;
    if (function == "WATT" && UnbalancedSteps::isUnbalanced(fieldOrEmpty(fields, FIRST_DATA_FIELD)))
        return Table::WATT_UNB;
    if (function == "WATT")
        return isMaxMin ? Table::WATT_MMA : Table::WATT;
    if (function == "HARM")
        return isMaxMin ? Table::HARM_MMA : Table::HARM;
    if (function == "PHASE")
        return Table::PHASE;
    return std::nullopt;
}

bool holdsReading(Table table, const RecordFields& fields) {
    if (!recordTimeOf(fields)) {
        engine::log("A %s record line was refused: \"%s,%s\" is no date and time",
                    fieldOrEmpty(fields, FUNCTION_FIELD).c_str(),
                    btframework::StringUtils::withControlsAs(fieldOrEmpty(fields, DATE_FIELD), '?').c_str(),
                    btframework::StringUtils::withControlsAs(fieldOrEmpty(fields, TIME_FIELD), '?').c_str());
        return false;
    }
    if (table == Table::WAVE)
        return holdsWaveform(fields);
    return table == Table::WATT_UNB ? UnbalancedSteps::holds(fields) : holdsFields(table, fields);
}

bool isWholeReading(const RecordFields& fields) {
    const std::optional<Table> table = tableOfReading(fields);
    return table && holdsReading(*table, fields);
}

/// The range is an RMS value, so full scale is its peak.
std::optional<std::string> waveformSamples(const RecordFields& fields) {
    const auto wholeNumber = [&](size_t field) { return static_cast<float>(engine::toInt(fields[field])); };
    const std::string range = schemaOf(Table::WAVE).values[WAVE_RANGE].withoutUnit(fields[WAVE_RANGE_FIELD]);
    const auto fullScale = static_cast<float>(engine::toDouble(range));
    const float offset = wholeNumber(WAVE_OFFSET_FIELD);
    const float scale = wholeNumber(WAVE_SCALE_FIELD);

    std::string samples;
    for (std::int64_t i = 0; i < sampleCount(fields); ++i) {
        const float level = (wholeNumber(WAVE_FIRST_SAMPLE_FIELD + i) - offset) / scale * fullScale;
        const auto sample = static_cast<float>(level * std::numbers::sqrt2);
        if (!std::isfinite(sample)) {
            refuse(fields, WAVE_FIRST_SAMPLE_FIELD + i, "no number once scaled");
            return std::nullopt;
        }
        samples += engine::format("%f,", sample);
    }
    return samples;
}
