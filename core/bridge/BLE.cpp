/*
 * Forwards Bluetooth requests to a platform class and adds reading and writing by the byte on top.
 * A call that yields no value becomes false, zero, an empty text or FAILED. getc takes from a
 * buffer that Read refills, while putc collects bytes until the buffer is full or flash hands them
 * to Write. Both buffers are shared by the whole process and have no lock, so callers must not use
 * them from several threads at once.
 */
#include "core/bridge/BLE.h"

#include "engine/base/Platform.h"

#include <algorithm>
#include <array>
#include <utility>

namespace btframework {
namespace {

using engine::platform::Bytes;
using engine::platform::call;

constexpr std::string_view CLASS = "app/ampello/BLE";
constexpr int FAILED = -1;
constexpr int RECEIVE_CAPACITY = 8192;
constexpr int SEND_CAPACITY = 1024;

// The next byte is at position, with unread bytes from there on. Static storage starts both at
// zero, hence empty.
struct {
    std::array<unsigned char, RECEIVE_CAPACITY> bytes;
    int position;
    int unread;
} received;

struct {
    std::array<unsigned char, SEND_CAPACITY> bytes;
    int length;
} unsent;

bool changeLink(std::string_view method, const std::string& address) {
    const bool accepted = call<bool>(CLASS, method, address).value_or(false);
    // Bytes of the previous link must not turn up on the next. A refused request leaves both
    // buffers as they were.
    if (accepted)
        received.position = received.unread = unsent.length = 0;
    return accepted;
}

} // namespace

bool BLE::IsEnable() {
    return call<bool>(CLASS, "isEnable").value_or(false);
}

bool BLE::StartScan() {
    return call<bool>(CLASS, "startScan").value_or(false);
}

bool BLE::StopScan() {
    return call<bool>(CLASS, "stopScan").value_or(false);
}

int BLE::GetDeviceCount() {
    return call<int>(CLASS, "getDeviceCount").value_or(0);
}

std::string BLE::GetDeviceName(int index) {
    return call<std::string>(CLASS, "getDeviceName", index).value_or("");
}

std::string BLE::GetDeviceAddress(int index) {
    return call<std::string>(CLASS, "getDeviceAddress", index).value_or("");
}

bool BLE::Connect(const std::string& address) {
    return changeLink("connect", address);
}

bool BLE::Disconnect(const std::string& address) {
    return changeLink("disconnect", address);
}

BTStatus BLE::GetStatus() {
    return static_cast<BTStatus>(call<int>(CLASS, "getStatus").value_or(0));
}

int BLE::Write(const unsigned char* data, int length) {
    Bytes array(data, data + std::max(length, 0));
    return call<int>(CLASS, "write", array).value_or(FAILED);
}

int BLE::Read(unsigned char* buffer, int capacity) {
    Bytes array(std::max(capacity, 0));
    // Capping the count keeps the copy within the caller's buffer; a negative result passes
    // through as the error.
    const int count = std::min(call<int>(CLASS, "read", array).value_or(FAILED), capacity);
    if (count > 0)
        std::copy_n(array.begin(), count, buffer);
    return count;
}

// Only the sign of wait counts: negative keeps reading until a byte or an error comes, otherwise
// one empty read gives FAILED. After an error the next call reads afresh.
int BLE::getc(int wait) {
    while (received.unread <= 0) {
        received.position = 0;
        received.unread = Read(received.bytes.data(), RECEIVE_CAPACITY);
        if (received.unread < 0)
            return received.unread;
        if (received.unread == 0 && wait >= 0)
            return FAILED;
    }
    --received.unread;
    // The bytes are unsigned, so 0xFF comes back as 255 and cannot be mistaken for FAILED.
    return received.bytes[received.position++];
}

int BLE::putc(int c) {
    // Room is made only when byte 1025 arrives, so a full buffer waits until then or for flash. If
    // sending fails, the new byte is not stored.
    if (unsent.length == SEND_CAPACITY) {
        if (const int result = flash(); result < 0)
            return result;
    }
    unsent.bytes[unsent.length++] = static_cast<unsigned char>(c);
    return c;
}

// Queues the text without its terminating zero and stops at the first error, when earlier bytes
// may already be queued or sent.
int BLE::puts(const char* text) {
    const std::string_view bytes = text;
    for (const unsigned char byte : bytes) {
        if (const int result = putc(byte); result < 0)
            return result;
    }
    return static_cast<int>(bytes.size());
}

int BLE::flash() {
    // The length is reset before Write runs, so the bytes are not kept for another try if it
    // fails.
    return unsent.length == 0 ? 0 : Write(unsent.bytes.data(), std::exchange(unsent.length, 0));
}

} // namespace btframework
