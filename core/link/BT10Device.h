#pragma once

#include "core/link/HandshakeDevice.h"

namespace btframework {

/// An instrument with the frames and handshakes of the power meters, which takes no other commands.
class BT10Device : public HandshakeDevice {
public:
    static BT10Device* create(BTDeviceDelegate* delegate, const std::string& serialNo, const std::string& address) {
        return engine::make<BT10Device>(delegate, serialNo, address);
    }

    BT10Device() : HandshakeDevice(DIALECT) {}

    int send10() { return sendStep(DIALECT.open); }
    int send11() { return sendStep(DIALECT.close); }
    bool wait10(std::string_view content) const { return isEcho(content, DIALECT.open); }
    bool wait11(std::string_view content) const { return isEcho(content, DIALECT.close); }

private:
    static constexpr Dialect DIALECT{
        .header = Frame::Header::TypeAndLength, .open = protocol::OPEN, .close = protocol::CLOSE};
};

} // namespace btframework
