#pragma once

#include "host/bluetooth/Adapter.h"
#include "host/bluetooth/DeviceConnect.h"
#include "host/bluetooth/Scanner.h"

#include <QLowEnergyController>

#include <string_view>

namespace host {

/// One connection to a device's serial port, from the first attempt to its end: have BlueZ link the device, take the
/// link over, learn the services, choose the port, subscribe. Once it is down it deletes itself and calls nobody any
/// more.
class GattLink : public QObject {
public:
    struct Listener {
        std::function<void()> up;
        std::function<void(std::string_view bytes)> received;
        /// `trouble` is empty after `close`.
        std::function<void(const std::string& trouble)> down;
    };

    GattLink(const Adapter& adapter, const QString& address, Listener listener, QObject* parent);
    ~GattLink() override;

    void open() { _connect.start(); }
    /// Only once the link is up.
    void send(std::string_view bytes);
    void close();

private:
    void onConnectDone(DeviceConnect::Outcome outcome, const QString& trouble);
    void onSeen(const QString& address);
    void learnServices();
    void subscribeOnceAllAreKnown();
    void subscribe(const QLowEnergyCharacteristic& source);
    void fail(const QString& trouble);
    void finish();

    Listener _listener;
    QLowEnergyController* _controller;
    DeviceConnect _connect;
    Scanner _search;
    bool _hasSearched = false;
    bool _isClosing = false;
    QString _trouble;

    std::vector<QLowEnergyService*> _services;
    QLowEnergyService* _serialService = nullptr;
    QLowEnergyCharacteristic _sink;
};

} // namespace host
