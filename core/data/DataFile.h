#pragma once

#include <optional>
#include <string>
#include <string_view>

// What every reader and writer of a data file agrees on. docs/data-files.md describes the format.
namespace btframework::datafile {

inline constexpr const char* LINE_END = "\r\n";
inline constexpr const char* KIND_PREFIX = "Function,";
inline constexpr const char* COMMENT_PREFIX = "FileComment,";
inline constexpr const char* EXT_INFO_PREFIX = "ExtInfo,";
/// Begins the line of column titles. The rows follow that line.
inline constexpr const char* TITLES_PREFIX = "Date,Time,Elapsed time,";

/// What a file says about itself. Line breaks, and commas in the first line's fields, are dropped on writing, since
/// they would give the file another layout.
struct Head {
    std::string modelName;
    std::string serialNo;
    std::string address;
    std::string kind; ///< Gets no line when it is empty.
    std::string comment;
    std::optional<std::string> extInfo;

    /// The lines above the column titles in a file of readings.
    std::string forReadings() const;
    /// The lines above the column titles in the generic layout.
    std::string forRecords() const;
};

/// Whether a file of this name would lie in the folder it is meant for.
bool isValidName(std::string_view name);

/// The name proposed for a file of this model that is made now.
std::string defaultName(const std::string& modelName);

/// Without the `TRIM_CHARACTERS` at its ends.
std::string_view trimmed(std::string_view text);

/// Walks through a file's bytes, from after a byte-order mark to the first NUL, without copying them.
class LineReader {
public:
    explicit LineReader(std::string_view bytes);

    /// The next line, trimmed.
    std::optional<std::string_view> next();
    /// Moves past the line of column titles and gives it; nothing when there is none.
    std::optional<std::string_view> skipToRows();

private:
    std::string_view _rest;
};

} // namespace btframework::datafile
