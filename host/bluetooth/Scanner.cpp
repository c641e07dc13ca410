#include "host/bluetooth/Scanner.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>

namespace host {
namespace {

using Agent = QBluetoothDeviceDiscoveryAgent;

constexpr std::chrono::seconds RETRY_INTERVAL(1);
constexpr int UNTIL_STOPPED = 0;

QString nameOf(const QBluetoothDeviceInfo& device) {
    // BlueZ calls a device by its address until it has heard the name.
    return device.name() == device.address().toString().replace(':', '-') ? QString() : device.name();
}

} // namespace

Scanner::Scanner(OnSeen onSeen) : _onSeen(std::move(onSeen)) {
    _retry.setSingleShot(true);
    _retry.callOnTimeout(this, &Scanner::start);
}

void Scanner::start() {
    stop();
    _asking = Adapter::ask(this, [this](const Adapter& adapter) {
        _asking = nullptr;
        scanWith(adapter);
    });
}

void Scanner::scanWith(const Adapter& adapter) {
    _sawReadyAdapter = adapter.isReady();
    if (!adapter.isReady()) {
        retryAfter(adapter.trouble());
        return;
    }

    _agent = new Agent(QBluetoothAddress(adapter.address), this);
    _agent->setLowEnergyDiscoveryTimeout(UNTIL_STOPPED);

    // The agent does not notice that the adapter is switched off under it.
    auto* local = new QBluetoothLocalDevice(QBluetoothAddress(adapter.address), _agent);
    connect(local, &QBluetoothLocalDevice::hostModeStateChanged, this, [this](QBluetoothLocalDevice::HostMode mode) {
        _sawReadyAdapter = mode != QBluetoothLocalDevice::HostPoweredOff;
        if (_agent && !_sawReadyAdapter)
            retryAfter(Adapter{Adapter::State::SwitchedOff}.trouble());
    });

    // BlueZ also lists devices that it only remembers. One that is near has a signal strength, or is still connected.
    const auto report = [this, local](const QBluetoothDeviceInfo& device) {
        if (device.rssi() != 0 || local->connectedDevices().contains(device.address()))
            _onSeen(nameOf(device), device.address().toString());
    };
    connect(_agent, &Agent::deviceDiscovered, this, report);
    connect(_agent, &Agent::deviceUpdated, this, report);
    connect(_agent, &Agent::errorOccurred, this, [this] { retryAfter(_agent->errorString().toStdString()); });
    _agent->start(Agent::LowEnergyMethod);
    if (_agent)
        _troubles.allIsWell();
}

void Scanner::stop() {
    _retry.stop();
    delete std::exchange(_asking, nullptr);
    if (Agent* agent = std::exchange(_agent, nullptr)) {
        agent->disconnect(this);
        agent->stop();
        agent->deleteLater();
    }
}

void Scanner::retryAfter(const std::string& trouble) {
    _troubles.report("cannot scan: " + trouble);
    stop();
    _retry.start(RETRY_INTERVAL);
}

} // namespace host
