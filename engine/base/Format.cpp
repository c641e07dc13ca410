#include "engine/base/Format.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

locale_t plainLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

const char* skipDigits(const char* text) {
    while (*text >= '0' && *text <= '9')
        ++text;
    return text;
}

/// Where the decimal number that begins at `start` ends: a sign, digits with a point among them or around them, and an
/// exponent; `start` itself when there is none.
const char* endOfDecimal(const char* start) {
    const char* integer = start + (*start == '+' || *start == '-');
    const char* end = skipDigits(integer);
    bool hasDigits = end != integer;
    if (*end == '.') {
        const char* fraction = end + 1;
        end = skipDigits(fraction);
        hasDigits = hasDigits || end != fraction;
    }
    if (!hasDigits)
        return start;
    if (*end == 'e' || *end == 'E') {
        const char* exponent = end + 1 + (end[1] == '+' || end[1] == '-');
        if (const char* last = skipDigits(exponent); last != exponent)
            end = last;
    }
    return end;
}

} // namespace

std::string format(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    std::string text = formatList(pattern, arguments);
    va_end(arguments);
    return text;
}

std::string formatList(const char* pattern, va_list arguments) {
    const locale_t previous = uselocale(plainLocale());
    va_list again;
    va_copy(again, arguments);

    char buffer[256];
    const size_t length = std::max(0, std::vsnprintf(buffer, sizeof buffer, pattern, arguments));
    std::string text(buffer, std::min(length, sizeof buffer - 1));
    if (length > text.size()) {
        text.resize(length);
        std::vsnprintf(text.data(), length + 1, pattern, again);
    }

    va_end(again);
    uselocale(previous);
    return text;
}

double toDouble(const std::string& text) {
    return strtod_l(text.c_str(), nullptr, plainLocale());
}

float toFloat(const std::string& text) {
    return static_cast<float>(toDouble(text));
}

float toDecimalFloat(const std::string& text) {
    const char* start = text.c_str();
    while (*start == ' ' || (*start >= '\t' && *start <= '\r'))
        ++start;
    // strtod alone would read "nan", "inf" and "0x10" as numbers, so it sees the decimal number's own characters only.
    const std::string decimal(start, endOfDecimal(start));
    const double number = decimal.empty() ? 0 : strtod_l(decimal.c_str(), nullptr, plainLocale());
    // Narrowing a double beyond a float's range is undefined.
    constexpr double LARGEST = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(number, -LARGEST, LARGEST));
}

int toInt(const std::string& text) {
    return static_cast<int>(std::clamp<long long>(std::strtoll(text.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

} // namespace engine
