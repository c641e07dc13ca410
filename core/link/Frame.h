#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace btframework {

inline constexpr char STX = '\x02';
inline constexpr char ETX = '\x03';
inline constexpr char CR = '\r';
inline constexpr char LF = '\n';

/// A command as it goes over the link: STX, header, payload, checksum, ETX. See docs/protocol.md.
class Frame {
public:
    /// The power meters' frames begin with a type digit and their length. Other instruments leave that out.
    enum class Header { None, TypeAndLength };

    static constexpr size_t HEADER_SIZE = 3;
    static constexpr size_t SUM_SIZE = 2;

    /// Nothing when the payload is too long for a frame.
    static std::optional<Frame> build(Header header, std::string_view payload);

    const unsigned char* data() const { return _bytes.data(); }
    int size() const { return static_cast<int>(_size); }
    /// What stands between STX and the checksum.
    std::string_view body() const;

private:
    static constexpr size_t CAPACITY = 128;

    Frame() = default;
    void append(char byte) { _bytes[_size++] = byte; }
    void appendHex(size_t value);

    std::array<unsigned char, CAPACITY> _bytes{};
    size_t _size = 0;
};

} // namespace btframework
