#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

/// Seconds since 1985-01-01 00:00:00 on the local clock, without a time zone. Every fourth year is a leap year, which
/// agrees with the calendar until February 2100.
using RecordTime = std::int64_t;

/// Reads "2024/03/07,09:05:01" by character position. None for a date or a time of day that does not exist, such as
/// February 30 or 24:00:00. Any date before 1985 counts as the last day of 1984.
std::optional<RecordTime> parseDateTime(std::string_view text);

/// The year, month, day, hour, minute and second of a record time.
std::tm toCalendar(RecordTime time);

/// As in "2024/03/07,09:05:01,": the first two fields of a data file's row.
std::string formatDateTime(RecordTime time);
/// As in "00100:00:05,": the third. Negative once the clock has been set back to before the first row.
std::string formatElapsed(std::int64_t seconds);
