#pragma once

#include "core/link/HandshakeDevice.h"

namespace btframework {

/// An instrument whose frames have no header, and whose link is opened by "Z1" and closed by "Z2".
class BTZ1Device : public HandshakeDevice {
public:
    static BTZ1Device* create(BTDeviceDelegate* delegate, const std::string& serialNo, const std::string& address) {
        return engine::make<BTZ1Device>(delegate, serialNo, address);
    }

    BTZ1Device() : HandshakeDevice(DIALECT) {}

    int sendZ1() { return sendStep(DIALECT.open); }
    int sendZ2() { return sendStep(DIALECT.close); }
    bool waitZ1(std::string_view content) const { return isEcho(content, DIALECT.open); }
    bool waitZ2(std::string_view content) const { return isEcho(content, DIALECT.close); }

private:
    static constexpr Dialect DIALECT{.header = Frame::Header::None, .open = "Z1", .close = "Z2"};
};

} // namespace btframework
