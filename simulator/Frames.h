#pragma once

#include <optional>
#include <string>
#include <string_view>

// The meter's side of the frame format: STX, "0", LEN, payload, SUM, ETX. It is written apart from the app's on
// purpose, so that each checks the other.
namespace simulator {

constexpr char STX = '\x02';
constexpr char ETX = '\x03';

std::string frame(std::string_view payload);

/// Picks the frames out of a stream of bytes, however the stream is cut.
class FrameReader {
public:
    /// Gives the payload when this byte completes a sound frame.
    std::optional<std::string> take(char byte);
    /// How many frames were thrown away for a wrong LEN or SUM.
    int rejected() const { return _rejected; }
    void dropUnfinished() { _frame.clear(); }

private:
    std::string _frame;
    int _rejected = 0;
};

} // namespace simulator
