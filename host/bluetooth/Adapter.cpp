#include "host/bluetooth/Adapter.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>

namespace host {
namespace {

constexpr int TIMEOUT_MS = 2000;

using Interfaces = QMap<QString, QVariantMap>;

Adapter::State stateAfter(const QDBusError& error) {
    switch (error.type()) {
    case QDBusError::AccessDenied:
        return Adapter::State::Refused;
    case QDBusError::NoReply:
        return Adapter::State::NotAnswering;
    default:
        return Adapter::State::Missing;
    }
}

} // namespace

Adapter Adapter::find() {
    auto request =
        QDBusMessage::createMethodCall("org.bluez", "/", "org.freedesktop.DBus.ObjectManager", "GetManagedObjects");
    request.setAutoStartService(false);
    const QDBusMessage reply = QDBusConnection::systemBus().call(request, QDBus::Block, TIMEOUT_MS);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {stateAfter(QDBusError(reply))};

    State state = State::Missing;
    for (const Interfaces& object : qdbus_cast<QMap<QDBusObjectPath, Interfaces>>(reply.arguments().value(0))) {
        const QVariantMap adapter = object.value("org.bluez.Adapter1");
        if (adapter.value("Powered").toBool())
            return {State::Ready, adapter.value("Address").toString()};
        if (!adapter.isEmpty())
            state = State::SwitchedOff;
    }
    return {state};
}

std::string Adapter::trouble() const {
    switch (state) {
    case State::Missing:
        return "there is no adapter, or the Bluetooth service (BlueZ) is not running";
    case State::Refused:
        return "permission was refused; this user may have to be in the group \"bluetooth\"";
    case State::NotAnswering:
        return "the Bluetooth service (BlueZ) does not answer";
    case State::SwitchedOff:
        return "the adapter is switched off";
    case State::Ready:
        break;
    }
    return {};
}

bool hasBluetoothAdapter() {
    return !QDir("/sys/class/bluetooth").isEmpty() || Adapter::find().state != Adapter::State::Missing;
}

} // namespace host
