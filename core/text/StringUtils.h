#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace btframework {

/// What is trimmed from both ends of typed texts and of the lines of a data file.
inline constexpr const char* TRIM_CHARACTERS = "; \t\v\r\n\"'";
/// Stands where a text shown in part leaves some of it out.
inline constexpr const char* ELLIPSIS = "\u2026";

/// The text helpers that the whole app shares. Lengths and positions count bytes.
class StringUtils {
public:
    /// Cuts at every delimiter and keeps empty pieces, so there is always one piece more than there are delimiters.
    static void split(const std::string& text, const std::string& delimiter, std::vector<std::string>& pieces);
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter = ",");

    static std::string trim(const std::string& text, const char* characters = TRIM_CHARACTERS);
    /// `trim` without a copy. Without `characters`, those of `TRIM_CHARACTERS`, looked up in a table: every line of
    /// every data file is trimmed so.
    static std::string_view trimmed(std::string_view text);
    static std::string_view trimmed(std::string_view text, std::string_view characters);
    /// The text without any of the characters, wherever they stand.
    static std::string without(std::string text, std::string_view characters);
    /// The text with each control character, C0, DEL or C1 (in UTF-8), as `stand`.
    static std::string withControlsAs(const std::string& text, char stand);
    /// Whether the byte begins a character of a text in UTF-8, rather than goes on with the one before.
    static bool beginsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }
    /// What is left of a typed number when all else is dropped.
    static std::string digitsAndFirstPoint(const std::string& text);

    /// 1234567 gives "1,234,567".
    static std::string convertCommaSeparatedNumber(int number);
    /// As in "2024/03/05 07:08:09".
    static std::string convertLongDatetimeFormat(const std::tm& time);
    /// Fills a pattern that takes six ints: year, month, day, hour, minute, second.
    static std::string formatDatetime(const char* pattern, const std::tm& time);
};

class CommonUtils {
public:
    /// The time of day in Japan, to the millisecond, for log lines.
    static std::string Now();
};

} // namespace btframework
