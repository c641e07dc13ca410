#pragma once

#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QTimer>

#include <functional>

class QDBusMessage;

namespace host {

/// Qt's bus hands a signal over only to a slot that moc has seen.
class SleepSignal : public QObject {
    Q_OBJECT

public:
    SleepSignal(std::function<void(const QDBusMessage&)> handler, QObject* parent)
        : QObject(parent), _handler(std::move(handler)) {}

public slots:
    void deliver(const QDBusMessage& signal) { _handler(signal); }

private:
    std::function<void(const QDBusMessage&)> _handler;
};

/// Tells when the machine is about to sleep and when it has woken, as logind announces it on the system bus. While it
/// lives it holds logind's delay lock, so that a sleep waits a moment for whoever hears of it. Without a system bus or
/// logind it tells of nothing. Nothing here waits for the bus.
class SystemSleep : public QObject {
public:
    using Listener = std::function<void(bool isAsleep)>;

    explicit SystemSleep(Listener listener);

private:
    void hear(const QDBusMessage& signal);
    void takeLock();
    void releaseLock() { _lock = {}; }

    Listener _listener;
    QString _logind; ///< The unique bus name of whoever owns logind's name; empty while none is known.
    QDBusUnixFileDescriptor _lock;
    QTimer _release;
    bool _isAsleep = false;
};

} // namespace host
