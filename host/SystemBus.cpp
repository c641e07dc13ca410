/*
 * Asks the system bus questions without blocking, and filters a service's signals by their sender.
 * A BusSignal hooks the signal from any sender, then learns the owner from a watcher and from one
 * question to the bus, and deliver compares the sender with that owner. Answers come from the
 * event loop, so _owner starts out empty and signals are dropped until it is filled.
 */
#include "host/SystemBus.h"

#include "engine/base/Log.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QTimer>

namespace host {

QDBusMessage callWithoutStarting(const QString& service, const QString& path, const QString& interface,
                                 const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setAutoStartService(false);
    return call;
}

QObject* askSystemBus(QObject* parent, const QDBusMessage& question, BusAnswer answer, int timeoutMs) {
    const QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        // Qt would never finish a call on a bus that it could not reach.
        auto* asking = new QObject(parent);
        const QDBusMessage error = question.createErrorReply(QDBusError::Disconnected, "there is no system bus");
        // The zero timer puts the answer off until the caller has the returned object, as with a
        // real call. Since asking is the timer's context, deleting it also calls the answer off.
        QTimer::singleShot(0, asking, [asking, error, answer = std::move(answer)] {
            asking->deleteLater();
            answer(error);
        });
        return asking;
    }
    auto* asking = new QDBusPendingCallWatcher(bus.asyncCall(question, timeoutMs), parent);
    QObject::connect(asking, &QDBusPendingCallWatcher::finished, [asking, answer = std::move(answer)] {
        // The deletion waits for the event loop, so the reply can still be read on the next line.
        asking->deleteLater();
        answer(asking->reply());
    });
    return asking;
}

BusSignal::BusSignal(Name name, Hear hear, QObject* parent)
    : QObject(parent), _name(std::move(name)), _hear(std::move(hear)) {
    QDBusConnection bus = QDBusConnection::systemBus();
    bus.connect({}, _name.path, _name.interface, _name.signal, this, SLOT(deliver(QDBusMessage)));

    // The watcher tells of every later change of the owner; the question, of the owner that there is now.
    auto* owner = new QDBusServiceWatcher(_name.service, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    // newOwner is empty when the service leaves the bus, which makes deliver drop signals until
    // the name is taken again.
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) { _owner = newOwner; });
    // Asked once the watcher is in place, so that a change of owner cannot slip in between the
    // two.
    const QDBusMessage whoOwnsIt = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                                  "org.freedesktop.DBus", "GetNameOwner")
                                   << _name.service;
    askSystemBus(this, whoOwnsIt, [this](const QDBusMessage& answer) {
        if (answer.type() == QDBusMessage::ReplyMessage)
            _owner = answer.arguments().value(0).toString();
        else
            engine::log("bus: %s is not running, so its %s goes unheard", qPrintable(_name.service),
                        qPrintable(_name.signal));
    });
}

BusSignal::~BusSignal() {
    // Qt finds the hook by its arguments, so these must match the connect in the constructor.
    QDBusConnection::systemBus().disconnect({}, _name.path, _name.interface, _name.signal, this,
                                            SLOT(deliver(QDBusMessage)));
}

void BusSignal::deliver(const QDBusMessage& signal) {
    // The bus gives the sender by its unique name, such as :1.42, so it is compared with _owner
    // and not with the service's name.
    if (_owner.isEmpty() || signal.service() != _owner) {
        engine::logWarning("bus: %s is not %s, and its %s is not heard", qPrintable(signal.service()),
                           qPrintable(_name.service), qPrintable(_name.signal));
        return;
    }
    _hear(signal);
}

} // namespace host
