#pragma once

#include <QDBusMessage>
#include <QObject>

#include <functional>

namespace host {

/// Hands over what the system bus answered to a question: its reply, or an error.
using BusAnswer = std::function<void(const QDBusMessage& answer)>;

/// A call of a method that does not start the service when it is not running: then the answer says so.
QDBusMessage callWithoutStarting(const QString& service, const QString& path, const QString& interface,
                                 const QString& method);

/// Asks the system bus without waiting for it. `answer` is called once, from the event loop, even when there is no bus
/// at all or nothing answered within `timeoutMs` (-1: the bus's own default). Deleting the question that this gives
/// calls it off; once answered, it deletes itself.
QObject* askSystemBus(QObject* parent, const QDBusMessage& question, BusAnswer answer, int timeoutMs = -1);

/// Hears a signal of a service on the system bus for as long as it lives. Given the service's name, Qt would ask the
/// bus for its owner and wait for the answer; so the signal is taken from any sender, and the owner is learnt and
/// followed apart, without waiting. Anyone on the bus may send a signal by that name: one that does not come from the
/// service's owner is logged and dropped, as is one that comes before the owner is known.
class BusSignal : public QObject {
    Q_OBJECT

public:
    /// The service, and what the signal is called there.
    struct Name {
        QString service;
        QString path;
        QString interface;
        QString signal;
    };
    using Hear = std::function<void(const QDBusMessage& signal)>;

    BusSignal(Name name, Hear hear, QObject* parent);
    ~BusSignal() override;

private slots:
    // Qt's bus hands a signal over only to a slot that moc has seen.
    void deliver(const QDBusMessage& signal);

private:
    Name _name;
    Hear _hear;
    QString _owner; ///< The unique bus name of whoever owns the service's name; empty while none is known.
};

} // namespace host
