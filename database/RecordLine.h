#pragma once

#include "database/RecordTime.h"
#include "database/Schema.h"

#include <optional>
#include <string>
#include <vector>

// What a record line of the meter holds. It came over the air, so it may hold anything: a line cut short, a piece of
// another line, noise. Only a whole reading that the meter could have written is stored, or taken for news of the
// meter.

using RecordFields = std::vector<std::string>;

/// The fields of a waveform's line.
enum WaveField {
    WAVE_F_FIELD = FIRST_DATA_FIELD,
    WAVE_RMS_FIELD,
    WAVE_OFFSET_FIELD,
    WAVE_SCALE_FIELD,
    WAVE_RANGE_FIELD,
    WAVE_COUNT_FIELD,
    WAVE_FIRST_SAMPLE_FIELD,
};

/// The field, or nothing when the line is shorter.
std::string fieldOrEmpty(const RecordFields& fields, size_t index);
/// From the first two fields. None when they hold no date and time.
std::optional<RecordTime> recordTimeOf(const RecordFields& fields);

/// The table that a reading of this function, mode and wiring belongs in. None for a function without one.
std::optional<Table> tableOfReading(const RecordFields& fields);
/// Whether the fields are a whole reading of that table: a record time, as many fields as its row takes, and in each
/// one a value that its column can hold. Why a value is refused is logged.
bool holdsReading(Table table, const RecordFields& fields);
/// Whether the line is a whole reading of its function and mode, such as the working database stores.
bool isWholeReading(const RecordFields& fields);

/// The samples of a waveform's line in amperes or volts, each followed by a comma. None when one comes out as no
/// number, as a scale of 0 makes them.
std::optional<std::string> waveformSamples(const RecordFields& fields);
