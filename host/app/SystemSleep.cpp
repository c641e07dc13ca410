#include "host/app/SystemSleep.h"

#include "engine/base/Log.h"
#include "host/SystemBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

using namespace std::chrono_literals;

namespace host {
namespace {

const QString LOGIN_SERVICE = "org.freedesktop.login1";
const QString LOGIN_PATH = "/org/freedesktop/login1";
const QString LOGIN_MANAGER = "org.freedesktop.login1.Manager";
const QString BUS_SERVICE = "org.freedesktop.DBus";

/// logind waits for the lock before the machine sleeps, and the kernel then drops every Bluetooth link. This is time
/// enough for what the app sends on going to the background to reach the meter. A lock held on would hold up every
/// sleep until logind stops waiting, some seconds later.
constexpr auto GRACE_BEFORE_SLEEP = 500ms;

QDBusMessage callToLogind(const QString& method) {
    return callWithoutStarting(LOGIN_SERVICE, LOGIN_PATH, LOGIN_MANAGER, method);
}

bool isAnswer(const QDBusMessage& message) {
    return message.type() == QDBusMessage::ReplyMessage;
}

} // namespace

SystemSleep::SystemSleep(Listener listener) : _listener(std::move(listener)) {
    _release.setSingleShot(true);
    _release.setInterval(GRACE_BEFORE_SLEEP);
    _release.callOnTimeout(this, &SystemSleep::releaseLock);

    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        engine::log("sleep: there is no system bus, so the machine's sleep goes unheard");
        return;
    }
    // Given logind's name, Qt would ask the bus for its owner and wait for the answer. So the signal is taken from
    // anyone, and its sender is checked against the owner that the bus tells of.
    bus.connect({}, LOGIN_PATH, LOGIN_MANAGER, "PrepareForSleep",
                new SleepSignal([this](const QDBusMessage& signal) { hear(signal); }, this),
                SLOT(deliver(QDBusMessage)));
    auto* owner = new QDBusServiceWatcher(LOGIN_SERVICE, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) { _logind = newOwner; });
    const QDBusMessage whoIsLogind =
        QDBusMessage::createMethodCall(BUS_SERVICE, "/org/freedesktop/DBus", BUS_SERVICE, "GetNameOwner")
        << LOGIN_SERVICE;
    askSystemBus(this, whoIsLogind, [this](const QDBusMessage& answer) {
        if (isAnswer(answer))
            _logind = answer.arguments().value(0).toString();
        else
            engine::log("sleep: logind is not running, so the machine's sleep goes unheard");
    });
    takeLock();
}

void SystemSleep::hear(const QDBusMessage& signal) {
    // Anyone on the bus may send a signal by that name.
    if (_logind.isEmpty() || signal.service() != _logind) {
        engine::logWarning("sleep: %s is not logind, and is not heard", qPrintable(signal.service()));
        return;
    }
    const bool isAsleep = signal.arguments().value(0).toBool();
    if (std::exchange(_isAsleep, isAsleep) == isAsleep)
        return;
    _listener(isAsleep);
    if (isAsleep) {
        _release.start();
    } else {
        _release.stop();
        releaseLock();
        takeLock();
    }
}

void SystemSleep::takeLock() {
    // A delay, never a block: the machine sleeps all the same, once the meter has been told.
    const QDBusMessage lock = callToLogind("Inhibit")
                              << QString("sleep") << QString("Ampello")
                              << QString("The meter is told to pause its readings") << QString("delay");
    askSystemBus(this, lock, [this](const QDBusMessage& answer) {
        if (!isAnswer(answer))
            engine::log("sleep: logind gives no lock, so the meter may not hear of a sleep in time");
        else if (!_isAsleep) // A lock that comes after the announcement would only hold the sleep up.
            _lock = answer.arguments().value(0).value<QDBusUnixFileDescriptor>();
    });
}

} // namespace host
