#include "host/bluetooth/SystemBluetooth.h"

#include "host/bluetooth/GattLink.h"

namespace host {

SystemBluetooth::SystemBluetooth()
    : _scanner([this](const QString& name, const QString& address) {
          onDeviceSeen(name.toStdString(), address.toStdString());
      }) {}

SystemBluetooth::~SystemBluetooth() {
    if (!_link)
        return;
    delete _link;
    // BlueZ keeps a link that its program has left behind, and the request to drop it may not have left us yet. It
    // has once a later request is answered.
    Adapter::find();
}

bool SystemBluetooth::isEnabled() const {
    return Adapter::find().isReady();
}

bool SystemBluetooth::openLink(const std::string& address) {
    const Adapter adapter = Adapter::find();
    if (!adapter.isReady()) {
        _troubles.report("cannot connect: " + adapter.trouble());
        return false;
    }

    const auto up = [this] {
        _troubles.allIsWell();
        onLinkUp();
    };
    const auto received = [this](std::string_view bytes) { onReceived(bytes); };
    const auto down = [this, address](const std::string& trouble) {
        if (!trouble.empty())
            _troubles.report(address + ": " + trouble);
        _link = nullptr;
        onLinkDown();
    };
    _link = new GattLink(adapter, QString::fromStdString(address), {up, received, down}, &_links);
    _link->open();
    return true;
}

void SystemBluetooth::closeLink() {
    _link->close();
}

void SystemBluetooth::send(std::string_view bytes) {
    _link->send(bytes);
}

} // namespace host
