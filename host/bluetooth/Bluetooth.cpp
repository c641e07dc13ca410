/*
 * Registers the methods that the app calls by name, and keeps the state that they read. Connecting
 * and disconnecting only begin here: the subclass reports the outcome through onLinkUp and
 * onLinkDown, and the app learns of it by asking for the status. Received bytes pile up until read
 * takes them.
 */
#include "host/bluetooth/Bluetooth.h"

#include <algorithm>

namespace host {

using engine::platform::Bytes;

Bluetooth::Bluetooth() {
    _methods.define("isEnable", [this] { return isEnabled(); });
    _methods.define("startScan", [this] {
        // Cleared before the scan starts, so that a device reported from within startScan is kept.
        _devices.clear();
        return startScan();
    });
    _methods.define("stopScan", [this] {
        stopScan();
        return true;
    });
    _methods.define("getDeviceCount", [this] { return static_cast<int>(_devices.size()); });
    _methods.define("getDeviceName", [this](int index) { return deviceAt(index).name; });
    _methods.define("getDeviceAddress", [this](int index) { return deviceAt(index).address; });
    _methods.define("connect", [this](const std::string& address) { return connect(address); });
    // There is only one link, and whoever asks wants it gone.
    _methods.define("disconnect", [this](const std::string&) { return disconnect(); });
    _methods.define("getStatus", [this] { return static_cast<int>(_status); });
    _methods.define("write", [this](Bytes& bytes) { return write(bytes); });
    _methods.define("read", [this](Bytes& buffer) { return read(buffer); });
}

void Bluetooth::onDeviceSeen(const std::string& name, const std::string& address) {
    if (name.empty())
        return;
    // The app fetches name and address by index in separate calls, so a known device must not
    // move.
    if (const auto known = std::ranges::find(_devices, address, &Device::address); known != _devices.end())
        known->name = name;
    else
        _devices.push_back({name, address});
}

void Bluetooth::onLinkUp() {
    // A link that comes up after disconnect was asked for must not turn Disconnecting back into
    // Connected.
    if (_status == Status::Connecting)
        _status = Status::Connected;
}

void Bluetooth::onLinkDown() {
    _status = Status::Disconnected;
    // Unread bytes of this link must not appear at the start of the next.
    _received.clear();
}

Bluetooth::Device Bluetooth::deviceAt(int index) const {
    // A bad index gives an empty name and address.
    return index >= 0 && index < std::ssize(_devices) ? _devices[index] : Device();
}

bool Bluetooth::connect(const std::string& address) {
    if (_status != Status::Disconnected)
        return false;
    // Set before openLink, which may report the link up before it returns; onLinkUp would ignore
    // that in any other status.
    _status = Status::Connecting;
    if (openLink(address))
        return true;
    onLinkDown();
    return false;
}

bool Bluetooth::disconnect() {
    if (_status == Status::Connecting || _status == Status::Connected) {
        _status = Status::Disconnecting;
        closeLink();
    }
    return true;
}

int Bluetooth::write(const Bytes& bytes) {
    if (_status != Status::Connected)
        return -1;
    send(std::string(bytes.begin(), bytes.end()));
    return static_cast<int>(bytes.size());
}

int Bluetooth::read(Bytes& buffer) {
    // With 35 bytes waiting and a buffer of 20, successive reads give 20, 15 and then 0.
    const size_t count = std::min(buffer.size(), _received.size());
    std::copy_n(_received.begin(), count, buffer.begin());
    _received.erase(0, count);
    return static_cast<int>(count);
}

} // namespace host
