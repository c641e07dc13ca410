/*
 * Brings up a serial link over Bluetooth LE, carries its bytes and takes it down. DeviceConnect
 * first has BlueZ link the device, after one search if BlueZ does not know it. The controller then
 * takes that link over and discovers the services, and once the details of all are known, one is
 * chosen and subscribed to; the confirmed subscription is what tells the listener that the link is
 * up. Failures and a wanted close both go through close and finish, which tells the listener that
 * it is down and deletes the link.
 */
#include "host/bluetooth/GattLink.h"

#include "host/bluetooth/SerialPort.h"

#include <algorithm>

namespace host {
namespace {

using Characteristic = QLowEnergyCharacteristic;
using Controller = QLowEnergyController;
using Service = QLowEnergyService;

/// What fits into one packet on every LE link.
constexpr size_t PIECE_SIZE = 20;

OfferedService describe(const Service& service) {
    OfferedService offered = {service.serviceUuid()};
    for (const Characteristic& characteristic : service.characteristics()) {
        // The property alone is not enough to count as notifying: subscribe has to write the
        // configuration descriptor, so that must exist too.
        const Characteristic::PropertyTypes can = characteristic.properties();
        offered.characteristics.push_back({
            .id = characteristic.uuid(),
            .isWritable = can.testAnyFlags(Characteristic::Write | Characteristic::WriteNoResponse),
            .notifies = can.testAnyFlags(Characteristic::Notify | Characteristic::Indicate) &&
                        characteristic.clientCharacteristicConfiguration().isValid(),
        });
    }
    return offered;
}

} // namespace

GattLink::GattLink(const Adapter& adapter, const QString& address, Listener listener, QObject* parent)
    : QObject(parent), _listener(std::move(listener)),
      _controller(Controller::createCentral(QBluetoothDeviceInfo(QBluetoothAddress(address), {}, 0),
                                            QBluetoothAddress(adapter.address), this)),
      _connect(address, std::bind_front(&GattLink::onConnectDone, this), this),
      _search([this](const QString&, const QString& seen) { onSeen(seen); }) {
    connect(_controller, &Controller::connected, this, [this] { _controller->discoverServices(); });
    connect(_controller, &Controller::discoveryFinished, this, &GattLink::learnServices);
    connect(_controller, &Controller::errorOccurred, this,
            [this] { fail("the link failed (" + _controller->errorString() + ")"); });
    connect(_controller, &Controller::stateChanged, this, [this](Controller::ControllerState state) {
        // This also completes a wanted close. After disconnectFromDevice the state arrives here,
        // fail records no trouble because the link is already closing, and its second call of
        // close finds the controller unconnected and finishes.
        if (state == Controller::UnconnectedState)
            fail("the link was lost");
    });
}

GattLink::~GattLink() {
    // The controller disconnects as it goes, and must not tell a half-destroyed link about it.
    _controller->disconnect(this);
    // Deleted by hand, because Qt would delete it as a child only after the members of this class
    // are gone.
    delete _controller;
}

void GattLink::send(std::string_view bytes) {
    const auto mode =
        _sink.properties().testFlag(Characteristic::Write) ? Service::WriteWithResponse : Service::WriteWithoutResponse;
    // 45 bytes go out as 20, 20 and 5. The closing flag is checked before each piece, since a
    // write that fails on the spot can close the link inside this loop.
    for (size_t start = 0; start < bytes.size() && !_isClosing; start += PIECE_SIZE) {
        const std::string_view piece = bytes.substr(start, PIECE_SIZE);
        _serialService->writeCharacteristic(_sink, QByteArray(piece.data(), piece.size()), mode);
    }
}

void GattLink::close() {
    // Set before anything else, because the calls below can lead back here through fail.
    _isClosing = true;
    _search.stop();
    if (_serialService)
        _serialService->disconnect(this);
    // A running DeviceConnect must let go first, and its CalledOff then leads to finish. An
    // unconnected controller has nothing to wait for. Otherwise the controller's change to
    // unconnected ends the matter, and if it is closing already there is nothing to ask.
    if (_connect.isRunning())
        _connect.callOff();
    else if (_controller->state() == Controller::UnconnectedState)
        finish();
    else if (_controller->state() != Controller::ClosingState)
        _controller->disconnectFromDevice();
}

void GattLink::onConnectDone(DeviceConnect::Outcome outcome, const QString& trouble) {
    using enum DeviceConnect::Outcome;
    switch (outcome) {
    case Linked:
        // BlueZ holds the link, so the controller takes it over without asking for another.
        _controller->connectToDevice();
        break;
    case Unknown:
        // BlueZ connects only to the devices that it knows, and a search makes it know them again.
        if (std::exchange(_hasSearched, true))
            fail("the link failed (BlueZ does not know the device)");
        else
            _search.start();
        break;
    case Failed:
        // DeviceConnect has stopped running before it reports, so close does not try to call it
        // off.
        fail(trouble);
        break;
    case CalledOff:
        finish();
        break;
    }
}

void GattLink::onSeen(const QString& address) {
    // The search tells of other devices too. Comparing parsed addresses makes the case of the
    // letters irrelevant.
    if (QBluetoothAddress(address) != _controller->remoteAddress())
        return;
    _search.stop();
    // Not at once: a search can find the device while the failed attempt that started it is still on the stack.
    QTimer::singleShot(0, this, [this] {
        if (!_isClosing)
            open();
    });
}

void GattLink::learnServices() {
    // The list is filled before any details are asked for, so that a service which changes state
    // early is not judged against half a list. The service objects belong to the controller and go
    // with it.
    for (const QBluetoothUuid& id : _controller->services()) {
        if (Service* service = _controller->createServiceObject(id, _controller))
            _services.push_back(service);
    }
    for (Service* service : _services) {
        connect(service, &Service::stateChanged, this, &GattLink::subscribeOnceAllAreKnown);
        service->discoverDetails(Service::SkipValueDiscovery);
    }
    // Without any services no state change would ever come. An empty list passes the check for all
    // being known, so the choice is still made.
    subscribeOnceAllAreKnown();
}

void GattLink::subscribeOnceAllAreKnown() {
    const auto isKnown = [](const Service* service) { return service->state() == Service::RemoteServiceDiscovered; };
    // Runs at every state change of every service, but goes on only when the last one is known.
    // Once a serial service is set, later changes do nothing.
    if (_serialService || _isClosing || !std::ranges::all_of(_services, isKnown))
        return;

    std::vector<OfferedService> offered;
    offered.reserve(_services.size());
    for (const Service* service : _services)
        offered.push_back(describe(*service));
    const std::optional<SerialPort> port = SerialPort::choose(offered, SerialPort::fromSettings());
    if (!port) {
        fail("it has no serial service; the setting bluetooth.service can name one");
        return;
    }
    // `offered` was built in the order of `_services`, so a match at index 2 there is the third
    // service here.
    _serialService = _services[std::ranges::find(offered, port->service, &OfferedService::id) - offered.begin()];
    _sink = _serialService->characteristic(port->write);
    subscribe(_serialService->characteristic(port->notify));
}

void GattLink::subscribe(const Characteristic& source) {
    // Connected before the descriptor is written below, so that the confirmation cannot be missed.
    // By then `_sink` is set, and the listener may send at once.
    connect(_serialService, &Service::descriptorWritten, this, [this] { _listener.up(); });
    connect(_serialService, &Service::characteristicChanged, this,
            [this, id = source.uuid()](const Characteristic& changed, const QByteArray& bytes) {
                // Other characteristics of the same service may notify as well, and their bytes
                // are not part of the serial stream.
                if (changed.uuid() == id)
                    _listener.received(std::string_view(bytes.constData(), bytes.size()));
            });
    connect(_serialService, &Service::errorOccurred, this, [this](Service::ServiceError error) {
        fail(error == Service::DescriptorWriteError ? "it refused the subscription" : "a write failed");
    });
    // Notification is preferred where both are offered; describe has made sure that a source has
    // at least one of them if it is marked as notifying.
    const bool notifies = source.properties().testFlag(Characteristic::Notify);
    _serialService->writeDescriptor(source.clientCharacteristicConfiguration(),
                                    notifies ? Characteristic::CCCDEnableNotification
                                             : Characteristic::CCCDEnableIndication);
}

/// Errors and the loss of the link come in either order. The first is the cause, and none counts after `close`.
void GattLink::fail(const QString& trouble) {
    if (!_isClosing)
        _trouble = trouble;
    close();
}

void GattLink::finish() {
    // Later signals from the controller must not bring a second `down`.
    _controller->disconnect(this);
    // Deletion is put off because this often runs inside a signal of the controller or a callback
    // of DeviceConnect, both of which this object owns.
    deleteLater();
    // The trouble is empty after a close that was asked for while all was well.
    _listener.down(_trouble.toStdString());
}

} // namespace host
