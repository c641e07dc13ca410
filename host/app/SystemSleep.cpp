#include "host/app/SystemSleep.h"

#include "engine/base/Log.h"
#include "host/SystemBus.h"

#include <QDBusConnection>
#include <QDBusMessage>

using namespace std::chrono_literals;

namespace host {
namespace {

const QString LOGIN_SERVICE = "org.freedesktop.login1";
const QString LOGIN_PATH = "/org/freedesktop/login1";
const QString LOGIN_MANAGER = "org.freedesktop.login1.Manager";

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

    if (!QDBusConnection::systemBus().isConnected()) {
        engine::log("sleep: there is no system bus, so the machine's sleep goes unheard");
        return;
    }
    new BusSignal(
        {LOGIN_SERVICE, LOGIN_PATH, LOGIN_MANAGER, "PrepareForSleep"},
        [this](const QDBusMessage& signal) { hear(signal); }, this);
    takeLock();
}

void SystemSleep::hear(const QDBusMessage& signal) {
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
