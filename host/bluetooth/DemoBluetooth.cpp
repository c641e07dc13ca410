/*
 * Plays the part of the radio with simulated meters, driven by the time given to advance. Opening
 * a link only picks the peer; advanceLink then brings the link up, carries the meter's output and
 * takes the link down, according to the base class's status.
 */
#include "host/bluetooth/DemoBluetooth.h"

namespace host {
namespace {

constexpr double SECONDS_TO_CONNECT = 0.25;

} // namespace

DemoBluetooth::DemoBluetooth()
    : _peripherals{{"5810", {"ZAN5810BT-DEMO01", "DE:00:00:00:58:10", simulator::Meter("ZAN5810BT")}},
                   {"5812", {"ZAN5812BT-DEMO02", "DE:00:00:00:58:12", simulator::Meter("ZAN5812BT")}}} {}

void DemoBluetooth::advance(double seconds) {
    for (auto& [modelID, peripheral] : _peripherals) {
        peripheral.meter.advance(seconds);
        // Reported anew at each step, which is how a changed name or a meter coming into range
        // shows up.
        if (_isScanning && peripheral.isInRange)
            onDeviceSeen(peripheral.name, peripheral.address);
    }
    advanceLink(seconds);
}

void DemoBluetooth::turnDials(simulator::Function function) {
    for (auto& [modelID, peripheral] : _peripherals)
        peripheral.meter.turnDial(function);
}

void DemoBluetooth::dropLink() {
    // There may be no peer, as this can be called without a link.
    if (_peer)
        _peer->meter.hangUp();
    _peer = nullptr;
    onLinkDown();
}

bool DemoBluetooth::startScan() {
    _isScanning = true;
    return true;
}

bool DemoBluetooth::openLink(const std::string& address) {
    for (auto& [modelID, peripheral] : _peripherals) {
        if (peripheral.address == address)
            _peer = &peripheral;
    }
    _secondsConnecting = 0;
    // The peer is null whenever the link is down, so an unknown address leaves it null and the
    // connect fails.
    return _peer != nullptr;
}

void DemoBluetooth::advanceLink(double seconds) {
    switch (status()) {
    case Status::Disconnected:
        break;
    case Status::Connecting:
        _secondsConnecting += seconds;
        // In steps of 0.1 s the link comes up at the third. Time out of range counts as well, so a
        // meter that returns late is linked at the next step.
        if (_peer->isInRange && _secondsConnecting >= SECONDS_TO_CONNECT)
            onLinkUp();
        break;
    case Status::Connected:
        if (_peer->isInRange)
            onReceived(_peer->meter.takeOutput());
        else
            dropLink();
        break;
    case Status::Disconnecting:
        // closeLink does nothing, so a disconnect takes effect here, at the next step.
        dropLink();
        break;
    }
}

} // namespace host
