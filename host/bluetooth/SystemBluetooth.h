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
    bool startScan() override;
    void stopScan() override { _scanner.stop(); }
    bool openLink(const std::string& address) override;
    void closeLink() override;
    void send(std::string_view bytes) override;
    void linkThrough(const Adapter& adapter, const std::string& address);

    Scanner _scanner;
    TroubleLog _troubles;
    QObject _links;             ///< Owns the present link, and those that wait to be deleted.
    QObject* _asking = nullptr; ///< The question to BlueZ that comes before a link, while it is under way.
    GattLink* _link = nullptr;
};

} // namespace host
