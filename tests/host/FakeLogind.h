#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>

#include <vector>

/// A stand-in for logind on a bus: it announces that the machine goes to sleep and wakes, and hands out locks.
///
/// The app never waits for it, so it answers in the test's own thread, whenever Qt's events are processed.
class FakeLogind : public QDBusVirtualObject {
public:
    explicit FakeLogind(const QString& busAddress);
    ~FakeLogind() override;

    /// Says that the machine is about to sleep, or has woken, and returns once the app has heard it.
    void announceSleep(bool isGoingToSleep) { announce(_bus, isGoingToSleep); }
    /// The same, said by another program on the bus.
    void impersonate(bool isGoingToSleep) { announce(_impostor, isGoingToSleep); }
    /// What each lock that is held holds back, and how: "sleep delay".
    QStringList locks() const;

private:
    struct Lock {
        QString kind;
        int ourEnd; ///< The other end is the app's. Once the app closes it, this one hangs up.
    };

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& call, const QDBusConnection&) override;
    static void announce(QDBusConnection& from, bool isGoingToSleep);

    QDBusConnection _bus;
    QDBusConnection _impostor;
    std::vector<Lock> _locks;
};
