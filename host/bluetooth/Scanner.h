#pragma once

#include "host/bluetooth/TroubleLog.h"

#include <QTimer>

#include <functional>

class QBluetoothDeviceDiscoveryAgent;

namespace host {

/// Looks for Bluetooth LE devices from `start` until `stop`. While the adapter is unusable it keeps trying, so that
/// switching Bluetooth on is all that the user has to do.
class Scanner : public QObject {
public:
    /// Called again and again for a device in range. The name is empty until the device has told it.
    using OnSeen = std::function<void(const QString& name, const QString& address)>;

    explicit Scanner(OnSeen onSeen);

    /// Whether it is scanning already.
    bool start();
    void stop();

private:
    void retryAfter(const std::string& trouble);

    OnSeen _onSeen;
    TroubleLog _troubles;
    QTimer _retry;
    QBluetoothDeviceDiscoveryAgent* _agent = nullptr;
};

} // namespace host
