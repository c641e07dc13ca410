/*
 * Answers Inhibit calls on a private bus with one end of a pipe each and keeps the other end, so
 * that locks() can tell from a hang-up which locks the app has let go. Sleep signals go out
 * through announce(), over the connection that owns the service name or over a second one that
 * does not, and then two pings make sure that they have arrived. Calls are handled as Qt's events
 * are processed, so a lock appears in locks() only after that.
 */
#include "tests/host/FakeLogind.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

const QString PATH = "/org/freedesktop/login1";
const QString MANAGER = "org.freedesktop.login1.Manager";

void pingBus(const QDBusConnection& bus) {
    const auto ping = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                     "org.freedesktop.DBus", "GetId");
    EXPECT_EQ(bus.call(ping).type(), QDBusMessage::ReplyMessage) << qPrintable(bus.lastError().message());
}

// A timeout of 0 makes this a look without waiting. poll() reports POLLHUP whether or not it was
// asked for.
bool hasHungUp(int end) {
    pollfd state{.fd = end, .events = POLLIN, .revents = 0};
    return poll(&state, 1, 0) == 1 && (state.revents & POLLHUP) != 0;
}

} // namespace

FakeLogind::FakeLogind(const QString& busAddress)
    : _bus(QDBusConnection::connectToBus(busAddress, "FakeLogind")),
      _impostor(QDBusConnection::connectToBus(busAddress, "Impostor")) {
    EXPECT_TRUE(_bus.connectionCapabilities().testFlag(QDBusConnection::UnixFileDescriptorPassing));
    EXPECT_TRUE(_bus.registerVirtualObject(PATH, this));
    EXPECT_TRUE(_bus.registerService("org.freedesktop.login1"));
}

FakeLogind::~FakeLogind() {
    _bus.unregisterObject(PATH);
    QDBusConnection::disconnectFromBus(_bus.name());
    QDBusConnection::disconnectFromBus(_impostor.name());
    for (const Lock& lock : _locks)
        close(lock.ourEnd);
}

QStringList FakeLogind::locks() const {
    QStringList held;
    for (const Lock& lock : _locks) {
        if (!hasHungUp(lock.ourEnd))
            held << lock.kind;
    }
    return held;
}

bool FakeLogind::handleMessage(const QDBusMessage& call, const QDBusConnection&) {
    const QVariantList arguments = call.arguments();
    // The signature check also ensures that arguments[0] and arguments[3], read below, exist.
    if (call.interface() != MANAGER || call.member() != "Inhibit" || call.signature() != "ssss") {
        _bus.send(call.createErrorReply(QDBusError::UnknownMethod, call.member()));
        return true;
    }
    int ends[2];
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    _locks.push_back({arguments[0].toString() + " " + arguments[3].toString(), ends[0]});
    _bus.send(call.createReply(QVariant::fromValue(QDBusUnixFileDescriptor(ends[1]))));
    // QDBusUnixFileDescriptor holds a duplicate, so this copy must go; left open, it would keep
    // the pipe from ever hanging up.
    close(ends[1]);
    return true;
}

void FakeLogind::announce(QDBusConnection& from, bool isGoingToSleep) {
    from.send(QDBusMessage::createSignal(PATH, MANAGER, "PrepareForSleep") << isGoingToSleep);
    // The bus keeps the order of each sender's messages. Once it has answered the sender, it has sent the signal on;
    // once it has answered the app, whose connection this process shares, the app has read it.
    pingBus(from);
    pingBus(QDBusConnection::systemBus());
    QCoreApplication::processEvents();
}
