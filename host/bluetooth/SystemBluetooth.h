#pragma once

#include "host/bluetooth/Bluetooth.h"
#include "host/bluetooth/Scanner.h"

namespace host {

class GattLink;

/// The machine's own radio, through Qt Bluetooth and BlueZ. It works in Qt's event loop, and must be destroyed before
/// the Qt application is. Destroying it drops the link.
class SystemBluetooth final : public Bluetooth {
public:
    SystemBluetooth();
    ~SystemBluetooth() override;

private:
    bool isEnabled() const override;
    bool startScan() override { return _scanner.start(); }
    void stopScan() override { _scanner.stop(); }
    bool openLink(const std::string& address) override;
    void closeLink() override;
    void send(std::string_view bytes) override;

    Scanner _scanner;
    TroubleLog _troubles;
    QObject _links; ///< Owns the present link, and those that wait to be deleted.
    GattLink* _link = nullptr;
};

} // namespace host
