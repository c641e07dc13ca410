#include "database/RecordTime.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <iterator>

using namespace std::chrono;

namespace {

constexpr int FIRST_YEAR = 1985;
constexpr int MONTHS = 12;
constexpr int DAYS_IN_YEAR = 365;
constexpr int DAYS_IN_FOUR_YEARS = 4 * DAYS_IN_YEAR + 1;
constexpr size_t SHORTEST_TEXT = 18;

using FourYears = duration<std::int64_t, std::ratio<seconds(days(DAYS_IN_FOUR_YEARS)).count()>>;

/// January is month 0.
int daysInMonth(int month, bool leapYear) {
    constexpr int LENGTHS[MONTHS] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return LENGTHS[month] + (month == 1 && leapYear ? 1 : 0);
}

days daysBefore(int year, int month, int day) {
    const int years = year - FIRST_YEAR;
    int count = years / 4 * DAYS_IN_FOUR_YEARS + years % 4 * DAYS_IN_YEAR + day - 1;
    for (int earlier = 0; earlier < month - 1; ++earlier)
        count += daysInMonth(earlier, year % 4 == 0);
    return days(count);
}

/// As `strtol` reads it: after white space, a sign and digits, up to the first other character. Every row of a file is
/// read with it, and `strtol` needs a copy of the text that ends with a NUL.
std::optional<int> leadingNumber(std::string_view text) {
    const auto space =
        std::ranges::find_if_not(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    text.remove_prefix(space - text.begin());
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() ? std::optional<int>(number) : std::nullopt;
}

/// As "%0*d" writes it, then the separator. An export writes a date, a time and an elapsed time on every row, and with
/// printf they took a third of its time.
void appendNumber(std::string& text, std::int64_t number, int width, char separator) {
    char digits[24];
    const char* end = std::to_chars(digits, std::end(digits), number).ptr;
    const char* first = digits;
    if (number < 0)
        text.push_back(*first++);
    text.append(std::max<std::ptrdiff_t>(width - (end - digits), 0), '0');
    text.append(first, end).push_back(separator);
}

} // namespace

std::optional<RecordTime> parseDateTime(std::string_view text) {
    if (text.size() < SHORTEST_TEXT)
        return std::nullopt;
    const auto at = [&](size_t position, size_t length) { return leadingNumber(text.substr(position, length)); };
    const auto year = at(0, 4), month = at(5, 2), day = at(8, 2);
    const auto hour = at(11, 2), minute = at(14, 2), second = at(17, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;

    // Day, hour, minute and second add as they stand: a spreadsheet's 24:00:00 is the next midnight.
    const seconds timeOfDay = hours(*hour) + minutes(*minute) + seconds(*second);
    if (*year < FIRST_YEAR)
        return (timeOfDay - days(1)).count();
    if (*month > MONTHS + 1) // The thirteenth is January of the next year.
        return std::nullopt;
    return (daysBefore(*year, *month, *day) + timeOfDay).count();
}

std::tm toCalendar(RecordTime time) {
    const FourYears cycles = floor<FourYears>(seconds(time));
    const seconds inCycle = seconds(time) - cycles;
    const hh_mm_ss clock(inCycle % days(1));

    int day = floor<days>(inCycle).count();
    const int yearInCycle = std::min(day / DAYS_IN_YEAR, 3);
    const bool leapYear = yearInCycle == 3;
    day -= yearInCycle * DAYS_IN_YEAR;
    int month = 0;
    for (; day >= daysInMonth(month, leapYear); ++month)
        day -= daysInMonth(month, leapYear);

    std::tm calendar{};
    calendar.tm_year = FIRST_YEAR - 1900 + 4 * cycles.count() + yearInCycle;
    calendar.tm_mon = month;
    calendar.tm_mday = day + 1;
    calendar.tm_hour = clock.hours().count();
    calendar.tm_min = clock.minutes().count();
    calendar.tm_sec = clock.seconds().count();
    return calendar;
}

std::string formatDateTime(RecordTime time) {
    const std::tm calendar = toCalendar(time);
    std::string text;
    appendNumber(text, calendar.tm_year + 1900, 0, '/');
    appendNumber(text, calendar.tm_mon + 1, 2, '/');
    appendNumber(text, calendar.tm_mday, 2, ',');
    appendNumber(text, calendar.tm_hour, 2, ':');
    appendNumber(text, calendar.tm_min, 2, ':');
    appendNumber(text, calendar.tm_sec, 2, ',');
    return text;
}

std::string formatElapsed(std::int64_t seconds) {
    const hh_mm_ss time{std::chrono::seconds(seconds)};
    std::string text = time.is_negative() ? "-" : "";
    appendNumber(text, time.hours().count(), 5, ':');
    appendNumber(text, time.minutes().count(), 2, ':');
    appendNumber(text, time.seconds().count(), 2, ',');
    return text;
}
