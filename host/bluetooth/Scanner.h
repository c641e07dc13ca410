#pragma once

#include "host/bluetooth/Adapter.h"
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

    /// Asks BlueZ for the adapter first, and scans once it has the answer.
    void start();
    void stop();
    /// Whether the adapter was usable when it was last asked about.
    bool sawReadyAdapter() const { return _sawReadyAdapter; }

private:
    void scanWith(const Adapter& adapter);
    void retryAfter(const std::string& trouble);

    OnSeen _onSeen;
    TroubleLog _troubles;
    QTimer _retry;
    bool _sawReadyAdapter = false;
    QObject* _asking = nullptr; ///< The question to BlueZ that is under way, if any.
    QBluetoothDeviceDiscoveryAgent* _agent = nullptr;
};

} // namespace host
