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

    /// The first adapter that is switched on, without waiting for BlueZ: `answer` is called from the event loop. Qt's
    /// own classes would start BlueZ and wait for it, for many seconds on a machine without Bluetooth, and they cannot
    /// say why they failed. So this is asked before any of them is used. Deleting the question that this gives calls it
    /// off; once answered, it deletes itself.
    static QObject* ask(QObject* parent, std::function<void(const Adapter&)> answer);
    /// The same, waiting up to 2 s for BlueZ. Only for when the app has ended, and its thread has nothing left to do.
    static Adapter find();

    bool isReady() const { return state == State::Ready; }
    /// Why it is not ready, for the log.
    std::string trouble() const;

    State state;
    QString address;
    QString path;
    /// The devices that BlueZ knows, by their addresses in capitals.
    QMap<QString, Device> devices;
};

/// Where the kernel lists the machine's adapters. A container may not see them, but its BlueZ may.
constexpr const char* KERNEL_ADAPTERS = "/sys/class/bluetooth";

/// Asks whether the machine has Bluetooth at all, usable just now or not, without waiting: `answer` is called once,
/// from the event loop. BlueZ is asked only when the kernel lists no adapter in `kernelList`. Safe without a system bus
/// or BlueZ. Deleting the question that this gives calls it off; once answered, it deletes itself.
QObject* askForAnyAdapter(QObject* parent, std::function<void(bool hasOne)> answer,
                          const QString& kernelList = KERNEL_ADAPTERS);

} // namespace host
