/*
 * Cuts, trims, filters and formats text, and keeps no state between calls. The trimmed functions
 * return views into the caller's text, which must outlive them, while trim makes a copy. Dates go
 * through formatDatetime, which turns the fields of std::tm into calendar numbers.
 */
#include "core/text/StringUtils.h"

#include "engine/base/Clock.h"
#include "engine/base/Format.h"

#include <array>

namespace btframework {

void StringUtils::split(const std::string& text, const std::string& delimiter, std::vector<std::string>& pieces) {
    pieces.clear();
    size_t start = 0;
    // An empty delimiter would be found at the same place forever; the check leaves the text as
    // one piece instead.
    for (size_t end; !delimiter.empty() && (end = text.find(delimiter, start)) != std::string::npos;) {
        pieces.emplace_back(text, start, end - start);
        start = end + delimiter.size();
    }
    // Runs even when the text ends with a delimiter: "a," gives "a" and an empty piece.
    pieces.emplace_back(text, start);
}

std::vector<std::string> StringUtils::split(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    split(text, delimiter, pieces);
    return pieces;
}

std::string StringUtils::trim(const std::string& text, const char* characters) {
    return std::string(trimmed(text, characters));
}

std::string_view StringUtils::trimmed(std::string_view text) {
    static constexpr auto IS_TRIMMED = [] {
        std::array<bool, 256> table{};
        for (const unsigned char character : std::string_view(TRIM_CHARACTERS))
            table[character] = true;
        return table;
    }();
    // The cast keeps bytes above 0x7F, as in UTF-8 texts, from becoming negative indices where
    // char is signed.
    while (!text.empty() && IS_TRIMMED[static_cast<unsigned char>(text.front())])
        text.remove_prefix(1);
    while (!text.empty() && IS_TRIMMED[static_cast<unsigned char>(text.back())])
        text.remove_suffix(1);
    return text;
}

std::string_view StringUtils::trimmed(std::string_view text, std::string_view characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

std::string StringUtils::without(std::string text, std::string_view characters) {
    std::erase_if(text, [&](char c) { return characters.find(c) != std::string_view::npos; });
    return text;
}

std::string StringUtils::withControlsAs(const std::string& text, char stand) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // In UTF-8 a C1 control is 0xC2 followed by 0x80 to 0x9F. The mask leaves printable pairs
        // such as 0xC2 0xA9 alone, and skipping the second byte below gives one stand for the
        // pair.
        const bool isC1 =
            byte == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
        if (byte < 0x20 || byte == 0x7F || isC1) {
            shown += stand;
            i += isC1;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

std::string StringUtils::digitsAndFirstPoint(const std::string& text) {
    std::string kept;
    for (const char c : text) {
        // "1.2.3" gives "1.23"; a minus sign is dropped.
        if ((c >= '0' && c <= '9') || (c == '.' && kept.find('.') == std::string::npos))
            kept += c;
    }
    return kept;
}

std::string StringUtils::convertCommaSeparatedNumber(int number) {
    std::string text = std::to_string(number);
    const size_t firstDigit = number < 0 ? 1 : 0;
    // Works from the right: in 1234567 the commas go in at 4 and then at 1, where the loop stops.
    // The sign does not count as a digit, so -123 gets no comma.
    for (size_t end = text.size(); end > firstDigit + 3; end -= 3)
        text.insert(end - 3, ",");
    return text;
}

std::string StringUtils::convertLongDatetimeFormat(const std::tm& time) {
    return formatDatetime("%d/%02d/%02d %02d:%02d:%02d", time);
}

std::string StringUtils::formatDatetime(const char* pattern, const std::tm& time) {
    // std::tm counts years from 1900 and months from 0, so 124 and 2 stand for March 2024.
    return engine::format(pattern, time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min,
                          time.tm_sec);
}

std::string CommonUtils::Now() {
    using namespace std::chrono;
    // Japan keeps UTC+9 all year, so a fixed shift is enough, whatever the device's time zone:
    // 20:30 UTC gives 05:30.
    const auto inJapan = floor<milliseconds>(engine::Clock::now()) + hours(9);
    const hh_mm_ss time(inJapan - floor<days>(inJapan));
    return engine::format("%02d:%02d %02d秒%03dミリ秒", int(time.hours().count()), int(time.minutes().count()),
                          int(time.seconds().count()), int(time.subseconds().count()));
}

} // namespace btframework
