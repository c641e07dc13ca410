#pragma once

#include "host/bluetooth/Adapter.h"

#include <QTimer>

#include <functional>

class QDBusMessage;

namespace host {

/// Has BlueZ link a device, asking it once and then waiting for as long as BlueZ is at it. BlueZ does not answer a
/// Connect while the device is away, so the bus gives up waiting long before BlueZ does, and BlueZ refuses every
/// Connect asked meanwhile. So a try ends only with the link, with a refusal of another kind, or when it is called off.
class DeviceConnect : public QObject {
public:
    enum class Outcome {
        Linked,   ///< BlueZ holds the link, and knows the device's services.
        Unknown,  ///< BlueZ does not know the device: it forgets one that it has not heard for a while.
        Failed,   ///< With a trouble for the log.
        CalledOff ///< After `callOff`.
    };
    using Done = std::function<void(Outcome outcome, const QString& trouble)>;

    /// `done` is called once for each `start`. Destroying this calls the try off too, without waiting.
    DeviceConnect(const QString& address, Done done, QObject* parent);
    ~DeviceConnect() override;

    void start();
    /// BlueZ is asked to stop trying, and `done` follows once it has.
    void callOff();
    bool isRunning() const { return _isRunning; }

private:
    void lookUp();
    void onLookedUp(const Adapter& adapter);
    void ask(const QString& path);
    void onAnswer(const QDBusMessage& reply);
    void await(const QDBusMessage& call);
    void watch(bool isOn);
    void end(Outcome outcome, const QString& trouble = {});

    QString _address;
    Done _done;
    bool _isRunning = false;
    bool _isCallingOff = false;
    QString _path; ///< Of the device whose link BlueZ is working on, if any.
    QObject* _lookingUp = nullptr;
    QObject* _answer = nullptr;   ///< To the Connect or the Disconnect that is under way.
    QObject* _watching = nullptr; ///< Hears of the changes of the device's properties while BlueZ works on its link.
    QTimer _recheck;              ///< Started by every change of the device's properties.
};

} // namespace host
