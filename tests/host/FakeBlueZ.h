#pragma once

#include "simulator/Meter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QSet>
#include <QThread>

/// A stand-in for BlueZ on a bus: one adapter, and one device with a simulated meter behind its serial service.
///
/// Qt Bluetooth waits for some of its replies, so this answers from a thread of its own. Touch it only inside `run`.
class FakeBlueZ : public QDBusVirtualObject {
public:
    static constexpr const char* ADDRESS = "C4:00:00:00:58:10";
    static constexpr const char* NAME = "ZAN5810BT-240307";
    /// The name in the meter's GAP service, which BlueZ takes for the device's once it has linked it.
    static constexpr const char* GAP_NAME = "BLE Serial";
    /// How long a caller waits for the answer to a method before its bus gives up.
    static constexpr double REPLY_TIMEOUT = 25;

    explicit FakeBlueZ(const QString& busAddress);
    ~FakeBlueZ() override;

    /// Runs the action in the stand-in's thread, and gives its result.
    template <class Action>
    auto run(Action action) {
        if constexpr (std::is_void_v<decltype(action())>) {
            QMetaObject::invokeMethod(this, action, Qt::BlockingQueuedConnection);
        } else {
            decltype(action()) result{};
            run([&] { result = action(); });
            return result;
        }
    }

    /// Returns once no message is under way in either direction, however slow the machine is.
    void settle();

    /// Lets the meter's time pass, and has the device advertise to a running scan.
    void advance(double seconds);
    void setPowered(bool isOn);
    /// The device goes out of range, and BlueZ forgets it.
    void loseDevice();
    /// BlueZ begins to connect the device for another program, as one that ended meanwhile would leave it.
    void connectForAnother() { _isConnecting = true; }
    /// Makes a device known that is not near.
    void rememberDevice(const QString& address, const QString& name);
    bool isConnected() const;
    bool isScanning() const;

    simulator::Meter meter{"ZAN5810BT"};
    bool isInRange = true;
    bool advertisesName = true;
    QString serviceId = "6e400001-b5a3-f393-e0a9-e50e24dcca9e";
    /// The error with which a method is answered, by the method's name.
    QMap<QString, QString> errors;
    /// The methods that are never answered.
    QSet<QString> unanswered;
    /// The notifications go out over this many ATT channels, as with EATT. Each channel keeps the order of its own
    /// pieces, but not that of the others: the pieces of what the meter sends at once are dealt to the channels in
    /// turn, and arrive channel after channel.
    int attChannels = 1;
    /// Of every so many lines, one has its second piece held back until after its end, so that the next line begins
    /// with it, in the middle of the other: a garbled head. Several ATT channels can do that. None while 0.
    int garblesEvery = 0;
    /// How often Connect was asked, and how often it was refused because a connect was already under way.
    int connectsAsked = 0;
    int connectsRefused = 0;

private:
    // Not a QMap: Qt Bluetooth hears of no new device if someone else has registered that type before it does.
    using Interfaces = QHash<QString, QVariantMap>;
    using Objects = QMap<QDBusObjectPath, Interfaces>;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& call, const QDBusConnection&) override;
    QDBusMessage replyTo(const QDBusMessage& call);
    QDBusMessage write(const QDBusMessage& call);

    void addDevice(const QString& path, const QString& address, const QString& alias);
    QString advertisedAlias() const;
    void startConnect(const QDBusMessage& call);
    void waitForDevice(double seconds);
    void completeConnect();
    void takeGapName();
    void disconnectDevice();
    void notify();
    std::vector<QByteArray> piecesOf(const std::string& bytes);

    void add(const QString& path, const QString& interface, const QVariantMap& properties);
    void remove(const QString& pathStart);
    void change(const QString& path, const QVariantMap& properties);
    QVariantMap propertiesOf(const QString& path) const;
    void send(const QDBusMessage& message);

    QThread _thread;
    QDBusConnection _bus;
    Objects _objects;
    /// BlueZ goes on connecting after its caller has given up waiting for the answer.
    bool _isConnecting = false;
    std::optional<QDBusMessage> _pendingConnect;
    double _secondsConnecting = 0;
    QString _knownName; ///< The name that BlueZ remembers from the last link.
    int _messageCount = 0;
    int _linesSent = 0;
};
