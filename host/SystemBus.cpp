#include "host/SystemBus.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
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
        QTimer::singleShot(0, asking, [asking, error, answer = std::move(answer)] {
            asking->deleteLater();
            answer(error);
        });
        return asking;
    }
    auto* asking = new QDBusPendingCallWatcher(bus.asyncCall(question, timeoutMs), parent);
    QObject::connect(asking, &QDBusPendingCallWatcher::finished, [asking, answer = std::move(answer)] {
        asking->deleteLater();
        answer(asking->reply());
    });
    return asking;
}

} // namespace host
