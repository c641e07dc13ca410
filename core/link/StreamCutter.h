#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace btframework {

/// Cuts received bytes into STX/ETX frames and CR LF lines. What stands before a frame is dropped, and so is a whole
/// buffer of bytes that end neither.
class StreamCutter {
public:
    static constexpr size_t CAPACITY = 16384;

    struct Piece {
        enum Kind { FRAME, LINE } kind;
        std::string_view content; ///< Without the delimiters. Valid until the next byte is fed.
    };

    /// Gives the frame or line that this byte ends, if any.
    std::optional<Piece> feed(char byte);

private:
    Piece cut(Piece::Kind kind, size_t begin, size_t end);
    void clear();

    std::array<char, CAPACITY> _rxBuffer{};
    size_t _rxLength = 0;
    std::optional<size_t> _stxPos;
};

} // namespace btframework
