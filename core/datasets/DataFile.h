#pragma once

#include "engine/base/Files.h"

#include <cstdint>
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
/// Begins the line of column titles in the generic layout, above its numbered records.
inline constexpr const char* RECORD_TITLES_PREFIX = "No,";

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

/// What tells that a file has changed, or that another one has taken its name.
using Stamp = engine::FileStamp;
inline Stamp stampOf(const std::string& path) {
    return engine::Files::stampOf(path);
}

/// Whether a file of this name would lie in the folder it is meant for.
bool isValidName(std::string_view name);

/// The name proposed for a file of this model that is made now.
std::string defaultName(const std::string& modelName);

/// As much of a header line's text as a data set keeps in memory, in characters: more than a list's row shows, and all
/// that the app's own dialogs let one type. A file may hold far more, up to the longest line that is read.
inline constexpr size_t KEPT_CHARACTERS = 100;
/// The first `KEPT_CHARACTERS` of a text in UTF-8, or all of it when it is no longer.
std::string_view keptHead(std::string_view text);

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

/// Reads a file's lines as `LineReader` reads bytes, a piece at a time: memory stays small whatever the file's size.
/// It stops at the first NUL, so a file that is all zeros, as a sparse one is, is read in one piece.
class LineStream {
public:
    /// Longer lines are skipped whole: no row of ours comes near it, and a reader keeps no more than this.
    static constexpr size_t MAX_LINE = size_t{1} << 20;

    /// From the byte `from` on, which must begin a line.
    explicit LineStream(const std::string& path, std::int64_t from = 0);

    /// Whether the file could be opened: only a regular file is.
    bool isOpen() const { return _file != nullptr; }
    /// Of the file that was opened, as it was then.
    const Stamp& stampOpened() const { return _opened; }
    /// Whether the file read is as it was opened, and still has its name: a copy onto the name writes it over in place,
    /// and a rename puts another file in its place, so that the lines read may be of two files.
    bool isAsOpened() const {
        return engine::Files::stampOf(_file) == _opened && engine::Files::stampOf(_path) == _opened;
    }
    /// Whether reading stopped at a failure of the disk, rather than at the end.
    bool failed() const { return _failed; }
    /// Whether the text stopped at a NUL byte, so that the file goes on beyond what was read.
    bool stoppedAtNul() const { return _stoppedAtNul; }
    /// The next line, trimmed. It is good until the next call. Nothing once the file is read to its end, or after a
    /// call has skipped a line's worth of a line that is too long to keep, so that no call reads much: `atEnd` tells.
    std::optional<std::string_view> next();
    bool atEnd() const { return _ended; }
    /// Whether the line last given ended with a line end. The last line of a file that was cut short does not.
    bool lastLineEnded() const { return _lastLineEnded; }
    /// Moves past the line of column titles and gives it; nothing when there is none.
    std::optional<std::string_view> skipToRows();
    /// Where the next line begins in the file: the bytes read so far, a byte-order mark among them.
    std::int64_t position() const { return _position; }

private:
    bool fill();

    std::string _path;
    engine::OpenFile _fileHolder;
    std::FILE* _file = nullptr;
    Stamp _opened;
    std::string _buffer;
    size_t _start = 0;   ///< Where the unread part of the buffer begins.
    bool _atEnd = false; ///< The file, or its text before a NUL, is all in the buffer.
    bool _failed = false;
    bool _stoppedAtNul = false;
    bool _ended = false;    ///< Nothing more will be given.
    bool _skipping = false; ///< Through a line that is too long to keep.
    bool _lastLineEnded = false;
    bool _atFirstLine = true;
    std::int64_t _position = 0;
};

} // namespace btframework::datafile
