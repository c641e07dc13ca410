#include "engine/base/Format.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

locale_t plainLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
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

int toInt(const std::string& text) {
    return static_cast<int>(std::clamp<long long>(std::strtoll(text.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

} // namespace engine
