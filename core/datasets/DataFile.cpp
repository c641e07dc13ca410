/*
 * Builds the header text of data files and takes such files apart into trimmed lines. Writers get
 * a whole head as one string, laid out for readings or for records. For reading, one class walks
 * bytes already in memory, while the other refills a buffer from disk in 64 KiB pieces. In the
 * latter, taking a line only moves the start of the unread part, and the next refill drops what
 * lies before it.
 */
#include "core/datasets/DataFile.h"

#include "core/text/StringUtils.h"
#include "engine/base/Clock.h"

#include <algorithm>
#include <filesystem>
#include <utility>

using namespace std::string_view_literals;

namespace btframework::datafile {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// A line end left in the text would start a line of its own, and a NUL would end the file early
// for both readers here.
std::string line(const char* prefix, const std::string& text) {
    return prefix + StringUtils::without(text, "\r\n\0"sv) + LINE_END;
}

std::string modelLine(const Head& head) {
    return line("", head.modelName + "," + StringUtils::without(head.serialNo, ",") + "," +
                        StringUtils::without(head.address, ","));
}

std::string notes(const Head& head) {
    return line(COMMENT_PREFIX, head.comment) + (head.extInfo ? line(EXT_INFO_PREFIX, *head.extInfo) : "");
}

} // namespace

// The blank line at the end marks where the head stops: a rewrite takes no header fields from
// lines after it.
std::string Head::forReadings() const {
    return modelLine(*this) + (kind.empty() ? "" : line(KIND_PREFIX, kind)) + notes(*this) + LINE_END;
}

std::string Head::forRecords() const {
    return modelLine(*this) + notes(*this);
}

bool isValidName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\0"sv) == std::string_view::npos;
}

std::string defaultName(const std::string& modelName) {
    return modelName + StringUtils::formatDatetime("_%d-%02d-%02d-%02d-%02d-%02d.csv", engine::Clock::localTime());
}

std::string_view keptHead(std::string_view text) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The count is compared before it goes up, so the cut falls where character 101 begins and
        // never inside one: 101 characters of two bytes each give 200 bytes.
        if (StringUtils::beginsCharacter(text[i]) && characters++ == KEPT_CHARACTERS)
            return text.substr(0, i);
    }
    return text;
}

LineReader::LineReader(std::string_view bytes) : _rest(bytes.substr(0, bytes.find('\0'))) {
    if (_rest.starts_with(BYTE_ORDER_MARK))
        _rest.remove_prefix(BYTE_ORDER_MARK.size());
}

std::optional<std::string_view> LineReader::next() {
    if (_rest.empty())
        return std::nullopt;
    const std::string_view text = _rest.substr(0, _rest.find('\n'));
    // A last line without a line end has no byte to step over: for "ab" the minimum of 3 and 2
    // removes just 2.
    _rest.remove_prefix(std::min(text.size() + 1, _rest.size()));
    return StringUtils::trimmed(text);
}

std::optional<std::string_view> LineReader::skipToRows() {
    std::optional<std::string_view> text = next();
    while (text && !text->starts_with(TITLES_PREFIX))
        text = next();
    return text;
}

LineStream::LineStream(const std::string& path, std::int64_t from)
    : _path(path), _fileHolder(engine::Files::openForReading(path)), _file(_fileHolder.get()),
      _opened(engine::Files::stampOf(_file)), _atFirstLine(from == 0), _position(from) {
    if (_file && from > 0 && std::fseek(_file, long(from), SEEK_SET) != 0)
        _failed = true;
    // With this set, reading never touches a file that did not open or could not be moved to its
    // start.
    _atEnd = !_file || _failed;
}

/// Reads another piece onto the unread part. False when nothing more is to be had.
bool LineStream::fill() {
    constexpr size_t PIECE = size_t{64} << 10;
    if (_atEnd)
        return false;
    _buffer.erase(0, _start);
    _start = 0;
    const size_t before = _buffer.size();
    _buffer.resize(before + PIECE);
    const size_t count = std::fread(_buffer.data() + before, 1, PIECE, _file);
    _buffer.resize(before + count);
    if (count < PIECE) {
        _atEnd = true;
        _failed = std::ferror(_file) != 0;
    }
    // Only the new piece is searched, since earlier pieces were cut at their first NUL.
    if (const size_t nul = _buffer.find('\0', before); nul != std::string::npos) {
        _buffer.resize(nul);
        _atEnd = true;
        _stoppedAtNul = true;
    }
    // A first read may bring fewer than three bytes, so the mark is judged once it could be whole
    // or no more will come.
    if (_atFirstLine && (_buffer.size() >= BYTE_ORDER_MARK.size() || _atEnd)) {
        if (std::string_view(_buffer).starts_with(BYTE_ORDER_MARK)) {
            _start = BYTE_ORDER_MARK.size();
            _position += std::int64_t(_start);
        }
        _atFirstLine = false;
    }
    return count > 0;
}

std::optional<std::string_view> LineStream::next() {
    size_t skipped = 0; // in this call, so that no call reads much more than a line may hold
    for (;;) {
        const size_t end = _buffer.find('\n', _start);
        if (end != std::string::npos) {
            const std::string_view text = std::string_view(_buffer).substr(_start, end - _start);
            _position += std::int64_t(end + 1 - _start);
            _start = end + 1;
            // The flag is cleared whatever the length, because this line end closes the overlong
            // line and the text before it is merely its tail.
            if (!std::exchange(_skipping, false) && text.size() <= MAX_LINE) {
                _lastLineEnded = true;
                return StringUtils::trimmed(text);
            }
            if ((skipped += text.size()) > MAX_LINE)
                return std::nullopt;
            continue;
        }
        // Dropping the unread part keeps the buffer from growing with the line. The position still
        // counts those bytes, so later lines keep their true offsets.
        if (_buffer.size() - _start > MAX_LINE) {
            skipped += _buffer.size() - _start;
            _position += std::int64_t(_buffer.size() - _start);
            _start = _buffer.size();
            _skipping = true;
            if (skipped > MAX_LINE)
                return std::nullopt;
        }
        if (fill())
            continue;
        // Set even when an unfinished last line is still given below, so a caller must look at the
        // line before it asks about the end.
        _ended = true;
        if (_start >= _buffer.size() || _skipping)
            return std::nullopt;
        const std::string_view text = std::string_view(_buffer).substr(_start);
        _position += std::int64_t(text.size());
        _start = _buffer.size();
        _lastLineEnded = false;
        return StringUtils::trimmed(text);
    }
}

std::optional<std::string_view> LineStream::skipToRows() {
    std::optional<std::string_view> text = next();
    // An empty result before the end means only that part of an overlong line was skipped, so the
    // search goes on.
    while ((text || !_ended) && !(text && text->starts_with(TITLES_PREFIX)))
        text = next();
    return text;
}

} // namespace btframework::datafile
