#pragma once

#include "host/bluetooth/Bluetooth.h"
#include "simulator/Meter.h"

namespace host {

/// Stands in for the radio, with one simulated meter of each model: "ZAN5810BT-DEMO01" and "ZAN5812BT-DEMO02".
/// Nothing happens but in `advance`.
class DemoBluetooth final : public Bluetooth {
public:
    /// A meter, and how it appears over the air.
    struct Peripheral {
        std::string name; ///< As advertised. A change shows at once.
        std::string address;
        simulator::Meter meter;
        bool isInRange = true; ///< Out of range it is not found, its link drops, and a connect waits for it.
    };

    DemoBluetooth();

    void advance(double seconds);

    /// By model id: "5810" or "5812".
    Peripheral& peripheral(const std::string& modelID = "5810") { return _peripherals.at(modelID); }
    simulator::Meter& meter(const std::string& modelID = "5810") { return peripheral(modelID).meter; }

    void turnDials(simulator::Function function);
    /// The link is lost at once. The meter stays in range, so the app can connect again.
    void dropLink();
    bool isScanning() const { return _isScanning; }

private:
    bool isEnabled() const override { return true; }
    bool startScan() override;
    void stopScan() override { _isScanning = false; }
    bool openLink(const std::string& address) override;
    void closeLink() override {}
    void send(std::string_view bytes) override { _peer->meter.receive(bytes); }

    void advanceLink(double seconds);

    std::map<std::string, Peripheral> _peripherals;
    bool _isScanning = false;
    Peripheral* _peer = nullptr;
    double _secondsConnecting = 0;
};

} // namespace host
