#include "core/link/Frame.h"

#include <numeric>

namespace btframework {
namespace {

/// The type digit of a frame whose length takes two digits. Longer payloads than that would not fit anyway.
constexpr char SHORT_FORM = '0';
constexpr size_t DELIMITERS_SIZE = sizeof STX + sizeof ETX;

} // namespace

std::optional<Frame> Frame::build(Header header, std::string_view payload) {
    const bool hasHeader = header == Header::TypeAndLength;
    const size_t contentSize = (hasHeader ? HEADER_SIZE : 0) + payload.size() + SUM_SIZE;
    if (contentSize + DELIMITERS_SIZE > CAPACITY)
        return std::nullopt;

    Frame frame;
    frame.append(STX);
    if (hasHeader) {
        frame.append(SHORT_FORM);
        frame.appendHex(contentSize);
    }
    for (const char byte : payload)
        frame.append(byte);
    frame.appendHex(std::accumulate(frame.data() + sizeof STX, frame.data() + frame.size(), size_t{0}));
    frame.append(ETX);
    return frame;
}

std::string_view Frame::body() const {
    return {reinterpret_cast<const char*>(data()) + sizeof STX, _size - SUM_SIZE - DELIMITERS_SIZE};
}

/// Two digits, so the value modulo 256.
void Frame::appendHex(size_t value) {
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    append(DIGITS[value / 16 % 16]);
    append(DIGITS[value % 16]);
}

} // namespace btframework
