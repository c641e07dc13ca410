#pragma once

#include "host/bluetooth/Adapter.h"
#include "host/bluetooth/Bluetooth.h"

#include <QObject>

#include <functional>
#include <memory>

namespace host {

class DemoBluetooth;

/// The app's Bluetooth: the machine's own, or DEMO meters when they are asked for or when the machine has no adapter,
/// which the log then says. Telling whether it has one may take a question to BlueZ, and nothing waits for the answer:
/// until it has come, there is no Bluetooth at all. It must be destroyed before the Qt application is.
class BluetoothChoice {
public:
    /// Told of the choice: the DEMO meters, or null for the machine's own Bluetooth.
    using Made = std::function<void(DemoBluetooth* demo)>;

    explicit BluetoothChoice(bool isDemo, const QString& kernelAdapters = KERNEL_ADAPTERS);
    BluetoothChoice(const BluetoothChoice&) = delete;
    BluetoothChoice& operator=(const BluetoothChoice&) = delete;
    ~BluetoothChoice();

    bool isMade() const { return _bluetooth != nullptr; }
    /// Calls `made` once the choice is made, or at once if it has been.
    void whenMade(Made made);

private:
    void make(bool isDemo);

    std::unique_ptr<Bluetooth> _bluetooth;
    DemoBluetooth* _demo = nullptr;
    Made _made;
    QObject _question; ///< Owns the question to BlueZ while it is under way.
};

} // namespace host
