/*
 * Runs the scanner and one link, and turns their callbacks into the base class's events.
 * `openLink` first asks for the adapter, then builds a `GattLink`; `_asking` and then `_link` mark
 * the stage under way, and each is cleared before a failure is reported.
 */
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
    // Members are destroyed after this body, so leaving the link to `_links` would be too late for
    // the call below.
    delete _link;
    // BlueZ keeps a link that its program has left behind, and the request to drop it may not have left us yet. It
    // has once a later request is answered.
    Adapter::find();
}

bool SystemBluetooth::isEnabled() const {
    return _scanner.sawReadyAdapter();
}

bool SystemBluetooth::startScan() {
    _scanner.start();
    return true;
}

// True says only that the attempt has begun; its result comes through `onLinkUp` or `onLinkDown`.
bool SystemBluetooth::openLink(const std::string& address) {
    _asking = Adapter::ask(&_links, [this, address](const Adapter& adapter) {
        _asking = nullptr;
        if (adapter.isReady()) {
            linkThrough(adapter, address);
        } else {
            _troubles.report("cannot connect: " + adapter.trouble());
            onLinkDown();
        }
    });
    return true;
}

void SystemBluetooth::linkThrough(const Adapter& adapter, const std::string& address) {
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
    // Stored before `open`, so that a failure during that call can clear it.
    _link = new GattLink(adapter, QString::fromStdString(address), {up, received, down}, &_links);
    _link->open();
}

// Needs an attempt or a link under way. While the question is pending there is no link to report
// the end, so it is reported here.
void SystemBluetooth::closeLink() {
    if (_asking) {
        delete std::exchange(_asking, nullptr);
        onLinkDown();
    } else {
        _link->close();
    }
}

void SystemBluetooth::send(std::string_view bytes) {
    _link->send(bytes);
}

} // namespace host
