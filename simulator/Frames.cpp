/*
 * Builds checksummed frames and picks them out of a stream byte by byte; the reader checks a frame
 * by building it again from its payload.
 */
#include "simulator/Frames.h"

#include <utility>

namespace simulator {
namespace {

constexpr size_t HEAD_SIZE = 4; // STX, "0", LEN
constexpr size_t TAIL_SIZE = 3; // SUM, ETX
constexpr size_t LONGEST_FRAME = 0xFF + 2;

std::string hexOfLowByte(size_t number) {
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    return {DIGITS[number / 16 % 16], DIGITS[number % 16]};
}

} // namespace

std::string frame(std::string_view payload) {
    // LEN counts all but STX and ETX: 3 bytes of payload give 4 + 3 + 3 - 2 = 8, written "08".
    const size_t lengthInside = HEAD_SIZE + payload.size() + TAIL_SIZE - 2;
    const std::string summed = "0" + hexOfLowByte(lengthInside).append(payload);
    size_t sum = 0;
    for (unsigned char byte : summed)
        sum += byte;
    return STX + summed + hexOfLowByte(sum) + ETX;
}

std::optional<std::string> FrameReader::take(char byte) {
    // An unfinished frame is dropped at a new STX or at full length, without counting as rejected.
    if (byte == STX || _frame.size() == LONGEST_FRAME)
        _frame.clear();
    if (byte == STX || !_frame.empty())
        _frame += byte;
    if (!_frame.ends_with(ETX))
        return std::nullopt;

    const std::string whole = std::exchange(_frame, {});
    if (whole.size() >= HEAD_SIZE + TAIL_SIZE) {
        std::string payload = whole.substr(HEAD_SIZE, whole.size() - HEAD_SIZE - TAIL_SIZE);
        // One comparison covers the "0", LEN and SUM.
        if (frame(payload) == whole)
            return payload;
    }
    ++_rejected;
    return std::nullopt;
}

} // namespace simulator
