/*
 * Checks how a payload becomes a frame and how a stream of bytes is cut back into frames and
 * lines. bytesOf() and cut() turn both directions into plain strings, so the tables can state them
 * byte for byte. The longest accepted inputs stand next to the first refused ones.
 */
#include "core/link/Frame.h"
#include "core/link/StreamCutter.h"

#include <gtest/gtest.h>

using namespace btframework;
using Pieces = std::vector<std::string>;

namespace {

std::string bytesOf(Frame::Header header, const std::string& payload) {
    const auto frame = Frame::build(header, payload);
    return frame ? std::string(frame->data(), frame->data() + frame->size()) : "refused";
}

/// In the bytes, < and > stand for STX and ETX.
Pieces cut(const std::string& bytes) {
    StreamCutter cutter;
    Pieces pieces;
    for (const char byte : bytes) {
        if (const auto piece = cutter.feed(byte == '<' ? STX : byte == '>' ? ETX : byte))
            pieces.push_back((piece->kind == piece->FRAME ? "frame " : "line ") + std::string(piece->content));
    }
    return pieces;
}

} // namespace

TEST(Framing, BuildsFramesByteForByte) {
    using enum Frame::Header;
    // The length counts the header, the payload and the checksum: "10" gives 3 + 2 + 2 = 007. The
    // checksum is the low byte of the sum of all characters before it: 0x30 + 0x30 + 0x37 + 0x31 +
    // 0x30 = 0xF8.
    const std::tuple<Frame::Header, std::string, std::string> cases[] = {
        {TypeAndLength, "10", "00710F8"},
        {TypeAndLength, "11", "00711F9"},
        {TypeAndLength, "B1", "007B10A"},
        {TypeAndLength, "B2", "007B20B"},
        {TypeAndLength, "B3,9,", "00AB3,9,A7"},
        {TypeAndLength, "", "00595"},
        {TypeAndLength, std::string(121, '@'), "07E" + std::string(121, '@') + "EC"},
        {None, "Z1", "Z18B"},
        {None, "B1", "B173"},
        {None, std::string(124, '@'), std::string(124, '@') + "00"},
    };
    for (const auto& [header, payload, content] : cases)
        EXPECT_EQ(bytesOf(header, payload), '\x02' + content + '\x03');

    // With STX and ETX the longest frame has 128 bytes: 3 + 121 + 2 + 2 with a header, 124 + 2 + 2
    // without.
    EXPECT_EQ(bytesOf(TypeAndLength, std::string(122, '@')), "refused");
    EXPECT_EQ(bytesOf(None, std::string(125, '@')), "refused");
}

TEST(Framing, CutsFramesAndLines) {
    // An STX drops what came before it, while CR LF ends a line even after an STX, which then
    // belongs to the line. A lone CR, a lone LF or an ETX without its STX is ordinary content.
    const std::pair<std::string, Pieces> cases[] = {
        {"xy<007B10A>a,b\r\n", {"frame 007B10A", "line a,b"}},
        {"<cut short<whole>", {"frame whole"}},
        {"<>\r\n", {"frame ", "line "}},
        {"a>b\r\n", {"line a\003b"}},
        {"\na\rb\nc\r\n", {"line \na\rb\nc"}},
        {"<a\r\nb>c\r\n", {"line \002a", "line b\003c"}},
        {"<a\r>\nb\r\n", {"frame a\r", "line \nb"}},
    };
    for (const auto& [bytes, pieces] : cases)
        EXPECT_EQ(cut(bytes), pieces) << bytes;
}

TEST(Framing, DiscardsAFullBufferAndReadsOn) {
    const std::string longest(16382, 'x');
    EXPECT_EQ(cut(longest + "\r\n"), Pieces{"line " + longest});
    // The STX and 16383 characters fill 16384 bytes without an end in sight, so they go and "good"
    // starts afresh.
    EXPECT_EQ(cut("<" + longest + "x" + "good\r\n"), Pieces{"line good"});
    EXPECT_EQ(cut("<" + std::string(40000, 'x') + "><good>"), Pieces{"frame good"});
}
