#pragma once

#include "engine/base/Platform.h"

#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The platform's side of `BLE`, for as long as this object lives: one scan and one serial link. It keeps the list of
/// devices, the status and the received bytes; a subclass supplies the radio. Nothing here may block.
class Bluetooth {
public:
    enum class Status { Disconnected, Connecting, Connected, Disconnecting };

    Bluetooth();
    virtual ~Bluetooth() = default;

    Status status() const { return _status; }

protected:
    virtual bool isEnabled() const = 0;
    virtual bool startScan() = 0;
    virtual void stopScan() = 0;
    /// Asked only while the link is down. It must lead to `onLinkUp` or `onLinkDown`, unless it gives false.
    virtual bool openLink(const std::string& address) = 0;
    /// Asked only while the link is up or coming up. It must lead to `onLinkDown`.
    virtual void closeLink() = 0;
    /// Asked only while the link is up.
    virtual void send(std::string_view bytes) = 0;

    /// May be told of a device any number of times. It is listed once, as soon as it has a name, and keeps its place in
    /// the list under the newest name told.
    void onDeviceSeen(const std::string& name, const std::string& address);
    void onLinkUp();
    void onLinkDown();
    void onReceived(std::string_view bytes) { _received += bytes; }

private:
    struct Device {
        std::string name;
        std::string address;
    };

    Device deviceAt(int index) const;
    bool connect(const std::string& address);
    bool disconnect();
    int write(const engine::platform::Bytes& bytes);
    int read(engine::platform::Bytes& buffer);

    std::vector<Device> _devices;
    Status _status = Status::Disconnected;
    std::string _received;
    engine::platform::Class _methods{"app/ampello/BLE"};
};

} // namespace host
