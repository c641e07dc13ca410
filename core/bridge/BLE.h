#pragma once

#include <string>

/// The state of a link, numbered as the platform reports it.
enum class BTStatus { DISCONNECTED, CONNECTING, CONNECTED, DISCONNECTING };

namespace btframework {

/// The platform's one Bluetooth LE scan and its one link, a plain stream of bytes. An operation that the platform lacks
/// gives false, 0, an empty text or, for reading and writing, -1.
class BLE {
public:
    static bool IsEnable();

    static bool StartScan();
    static bool StopScan();
    /// Rises as devices are found. An index names the same device until the next scan starts.
    static int GetDeviceCount();
    static std::string GetDeviceName(int index);
    static std::string GetDeviceAddress(int index);

    /// Both return at once, and say whether the platform accepted. If so, the buffered bytes are dropped.
    static bool Connect(const std::string& address);
    static bool Disconnect(const std::string& address);
    static BTStatus GetStatus();

    /// Both give the number of bytes, or a negative number on failure.
    static int Write(const unsigned char* data, int length);
    static int Read(unsigned char* buffer, int capacity);

    /// The next received byte, or a negative number when there is none. A negative `wait` spins until one comes.
    static int getc(int wait);

    /// Buffered writing: bytes go out when the buffer is full, and on `flash`. A negative result is a failed write.
    static int putc(int c);
    static int puts(const char* text);
    static int flash();
};

} // namespace btframework
