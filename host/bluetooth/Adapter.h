#pragma once

#include <QMap>
#include <QString>

#include <functional>
#include <string>

class QObject;

namespace host {

/// The machine's Bluetooth adapter, as BlueZ tells of it at one moment.
struct Adapter {
    enum class State { Missing, Refused, NotAnswering, SwitchedOff, Ready };

    /// One of the adapter's devices.
    struct Device {
        QString path;          ///< BlueZ's object.
        bool isLinked = false; ///< Connected, with its services known.
    };

    /// The first adapter that is switched on. Qt's own classes would start BlueZ and wait for it, for many seconds on a
    /// machine without Bluetooth, and they cannot say why they failed. So this is asked before any of them is used.
    static Adapter find();
    /// The same without waiting for BlueZ: `answer` is called from the event loop. Deleting the question that this
    /// gives calls it off; once answered, it deletes itself.
    static QObject* ask(QObject* parent, std::function<void(const Adapter&)> answer);

    bool isReady() const { return state == State::Ready; }
    /// Why it is not ready, for the log.
    std::string trouble() const;

    State state;
    QString address;
    QString path;
    /// The devices that BlueZ knows, by their addresses in capitals.
    QMap<QString, Device> devices;
};

/// Whether the machine has Bluetooth at all, usable just now or not. Quick, and safe without a system bus or BlueZ.
/// The Qt application must exist.
bool hasBluetoothAdapter();

} // namespace host
