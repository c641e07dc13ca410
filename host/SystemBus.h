#pragma once

#include <QDBusMessage>

#include <functional>

class QObject;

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

} // namespace host
