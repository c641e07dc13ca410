/*
 * Gathers bytes in one buffer until a delimiter completes a frame or line, then returns a view
 * into that buffer.
 */
#include "core/link/StreamCutter.h"

#include "core/link/Frame.h"

namespace btframework {

std::optional<StreamCutter::Piece> StreamCutter::feed(char byte) {
    if (byte == ETX && _stxPos)
        return cut(Piece::FRAME, *_stxPos + 1, _rxLength);
    if (byte == LF && _rxLength > 0 && _rxBuffer[_rxLength - 1] == CR)
        return cut(Piece::LINE, 0, _rxLength - 1);

    // A second STX moves the start, dropping the unfinished frame before it.
    if (byte == STX)
        _stxPos = _rxLength;
    _rxBuffer[_rxLength++] = byte;
    if (_rxLength == CAPACITY)
        clear();
    return std::nullopt;
}

StreamCutter::Piece StreamCutter::cut(Piece::Kind kind, size_t begin, size_t end) {
    // Resets only the counters; the bytes stay in place for the view returned.
    clear();
    return {kind, {_rxBuffer.data() + begin, end - begin}};
}

void StreamCutter::clear() {
    _rxLength = 0;
    _stxPos.reset();
}

} // namespace btframework
