#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

/// Seconds since 1985-01-01 00:00:00 on the local clock, without a time zone. Every fourth year is a leap year, which
/// agrees with the calendar until February 2100.
using RecordTime = std::int64_t;

/// Reads "2024/03/07,09:05:01" by character position, each field as far as it is a number. A day or a time beyond its
/// usual range carries on into the next, so 2024/02/30 is March 1. Any date before 1985 counts as the last day of 1984.
std::optional<RecordTime> parseDateTime(std::string_view text);

/// The year, month, day, hour, minute and second of a record time.
std::tm toCalendar(RecordTime time);

/// As in "2024/03/07,09:05:01,": the first two fields of a data file's row.
std::string formatDateTime(RecordTime time);
/// As in "00100:00:05,": the third. Negative once the clock has been set back to before the first row.
std::string formatElapsed(std::int64_t seconds);
