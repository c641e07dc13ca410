#include "host/bluetooth/DeviceConnect.h"

#include "host/SystemBus.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace host {
namespace {

const QString BLUEZ = "org.bluez";
const QString DEVICE = "org.bluez.Device1";
const QString PROPERTIES = "org.freedesktop.DBus.Properties";

QDBusMessage deviceCall(const QString& path, const QString& method) {
    return callWithoutStarting(BLUEZ, path, DEVICE, method);
}

/// The bus gave up waiting for the answer, or BlueZ is still at an earlier Connect: either way BlueZ goes on trying.
bool goesOnTrying(const QDBusError& error) {
    return error.type() == QDBusError::NoReply || error.name() == "org.bluez.Error.InProgress" ||
           error.message() == "Operation already in progress";
}

} // namespace

DeviceConnect::DeviceConnect(const QString& address, Done done, QObject* parent)
    : QObject(parent), _address(address.toUpper()), _done(std::move(done)) {
    _recheck.setSingleShot(true);
    _recheck.callOnTimeout(this, &DeviceConnect::lookUp);
}

DeviceConnect::~DeviceConnect() {
    watch(false);
    // Else BlueZ would go on trying for a program that no longer wants the link.
    if (!_path.isEmpty())
        QDBusConnection::systemBus().send(deviceCall(_path, "Disconnect"));
}

void DeviceConnect::start() {
    _isRunning = true;
    lookUp();
}

void DeviceConnect::callOff() {
    if (!_isRunning || std::exchange(_isCallingOff, true))
        return;
    watch(false);
    _recheck.stop();
    delete std::exchange(_lookingUp, nullptr);
    if (_path.isEmpty()) {
        end(Outcome::CalledOff);
        return;
    }
    // The Connect is answered as well, but only the answer to this says that BlueZ has let go.
    delete std::exchange(_answer, nullptr);
    await(deviceCall(_path, "Disconnect"));
}

void DeviceConnect::lookUp() {
    // An answer still to come may be older than the change that calls for this look.
    delete _lookingUp;
    _lookingUp = Adapter::ask(this, [this](const Adapter& adapter) {
        _lookingUp = nullptr;
        onLookedUp(adapter);
    });
}

void DeviceConnect::onLookedUp(const Adapter& adapter) {
    const auto device = adapter.devices.find(_address);
    if (!adapter.isReady())
        end(Outcome::Failed, QString::fromStdString(adapter.trouble()));
    else if (device == adapter.devices.end())
        end(Outcome::Unknown);
    else if (device->isLinked)
        end(Outcome::Linked);
    else if (_path.isEmpty())
        ask(device->path);
    // Otherwise BlueZ is still at it, and the next change of the device's properties calls for another look.
}

void DeviceConnect::ask(const QString& path) {
    _path = path;
    watch(true);
    await(deviceCall(path, "Connect"));
}

void DeviceConnect::await(const QDBusMessage& call) {
    _answer = askSystemBus(this, call, [this](const QDBusMessage& reply) {
        _answer = nullptr;
        onAnswer(reply);
    });
}

void DeviceConnect::onAnswer(const QDBusMessage& reply) {
    const QDBusError error(reply);
    if (_isCallingOff)
        end(Outcome::CalledOff);
    else if (reply.type() == QDBusMessage::ReplyMessage || goesOnTrying(error))
        lookUp(); // The device may be linked by now.
    else if (error.type() == QDBusError::UnknownObject)
        end(Outcome::Unknown);
    else
        end(Outcome::Failed, "the link failed (" + (error.message().isEmpty() ? error.name() : error.message()) + ")");
}

void DeviceConnect::watch(bool isOn) {
    delete std::exchange(_watching, nullptr);
    if (isOn)
        _watching = new BusSignal(
            {BLUEZ, _path, PROPERTIES, "PropertiesChanged"}, [this](const QDBusMessage&) { _recheck.start(); }, this);
}

void DeviceConnect::end(Outcome outcome, const QString& trouble) {
    watch(false);
    _path.clear();
    _isRunning = _isCallingOff = false;
    _recheck.stop();
    delete std::exchange(_lookingUp, nullptr);
    delete std::exchange(_answer, nullptr);
    _done(outcome, trouble);
}

} // namespace host
