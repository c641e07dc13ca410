/*
 * Asks BlueZ for all its objects in one call and condenses the reply into an Adapter. The blocking
 * find and the event-driven ask send the same request and read the reply through fromReply, so
 * both judge it alike. askForAnyAdapter goes that way only when the kernel's list is empty.
 */
#include "host/bluetooth/Adapter.h"

#include "host/SystemBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QTimer>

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
    // This includes the error that the bus gives when nobody owns the name org.bluez.
    default:
        return Adapter::State::Missing;
    }
}

QDBusMessage request() {
    return callWithoutStarting("org.bluez", "/", "org.freedesktop.DBus.ObjectManager", "GetManagedObjects");
}

Adapter::Device deviceIn(const QString& path, const QVariantMap& device) {
    // A property that is absent reads as false, so a device counts as linked only when BlueZ
    // states both.
    return {path, device.value("Connected").toBool() && device.value("ServicesResolved").toBool()};
}

Adapter fromReply(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {stateAfter(QDBusError(reply))};

    // A reply without arguments yields an empty map, and so Missing.
    const auto objects = qdbus_cast<QMap<QDBusObjectPath, Interfaces>>(reply.arguments().value(0));
    Adapter found = {Adapter::State::Missing};
    // The map is sorted by path. With hci0 off and hci1 on, the first turn leaves SwitchedOff and
    // the second replaces it with hci1 as Ready.
    for (const auto& [path, interfaces] : objects.asKeyValueRange()) {
        const QVariantMap adapter = interfaces.value("org.bluez.Adapter1");
        if (adapter.value("Powered").toBool()) {
            found = {Adapter::State::Ready, adapter.value("Address").toString(), path.path()};
            break;
        }
        if (!adapter.isEmpty())
            found.state = Adapter::State::SwitchedOff;
    }
    // The devices need a second pass, because the adapter that they must belong to is known only
    // after the first.
    for (const auto& [path, interfaces] : objects.asKeyValueRange()) {
        const QVariantMap device = interfaces.value("org.bluez.Device1");
        if (found.isReady() && device.value("Adapter").value<QDBusObjectPath>().path() == found.path)
            found.devices.insert(device.value("Address").toString().toUpper(), deviceIn(path.path(), device));
    }
    return found;
}

} // namespace

Adapter Adapter::find() {
    return fromReply(QDBusConnection::systemBus().call(request(), QDBus::Block, TIMEOUT_MS));
}

QObject* Adapter::ask(QObject* parent, std::function<void(const Adapter&)> answer) {
    const auto hear = [answer = std::move(answer)](const QDBusMessage& reply) { answer(fromReply(reply)); };
    return askSystemBus(parent, request(), hear, TIMEOUT_MS);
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

QObject* askForAnyAdapter(QObject* parent, std::function<void(bool hasOne)> answer, const QString& kernelList) {
    // A directory that does not exist counts as empty too.
    if (QDir(kernelList).isEmpty()) {
        return Adapter::ask(parent, [answer = std::move(answer)](const Adapter& adapter) {
            // Refused, NotAnswering and SwitchedOff all count as having an adapter, though it
            // cannot be used now.
            answer(adapter.state != Adapter::State::Missing);
        });
    }
    auto* asking = new QObject(parent);
    // The zero timer lets the caller receive the question before the answer comes. With `asking`
    // as its context, deleting the question cancels it.
    QTimer::singleShot(0, asking, [asking, answer = std::move(answer)] {
        // This comes before the answer, which may destroy the parent and the question with it.
        asking->deleteLater();
        answer(true);
    });
    return asking;
}

} // namespace host
