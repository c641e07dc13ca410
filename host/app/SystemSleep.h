#pragma once

#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QTimer>

#include <functional>

class QDBusMessage;

namespace host {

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
    QDBusUnixFileDescriptor _lock;
    QTimer _release;
    bool _isAsleep = false;
};

} // namespace host
