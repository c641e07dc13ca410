#include "tests/host/FakeBlueZ.h"

#include <QCoreApplication>
#include <QDBusMetaType>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The most bytes that go either way at once: `write` expects no more, and `piecesOf` cuts to it. A
// line of 45 bytes goes out as 20, 20 and 5.
constexpr size_t PACKET_SIZE = 20;

const QString OBJECT_MANAGER = "org.freedesktop.DBus.ObjectManager";
const QString PROPERTIES = "org.freedesktop.DBus.Properties";

const QString ADAPTER = "/org/bluez/hci0";
// `remove` goes by the start of a path: DEVICE takes its services and characteristics along, while
// DEVICE + "/service" takes those and leaves the device.
const QString DEVICE = ADAPTER + "/dev_meter";
const QString FIRMWARE_SERVICE = DEVICE + "/service0010";
const QString SERIAL_SERVICE = DEVICE + "/service0020";
const QString SINK = SERIAL_SERVICE + "/char0021";
const QString SOURCE = SERIAL_SERVICE + "/char0023";

} // namespace

FakeBlueZ::FakeBlueZ(const QString& busAddress) : _bus(QDBusConnection::connectToBus(busAddress, "FakeBlueZ")) {
    // Qt would otherwise ask the program that owns the name for its version.
    qputenv("BLUETOOTH_FORCE_DBUS_LE_VERSION", "5.66");
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<Objects>();
    add(ADAPTER, "org.bluez.Adapter1",
        {{"Address", "00:1A:7D:00:00:01"}, {"Name", "hci0"}, {"Powered", true}, {"Discovering", false}});

    EXPECT_TRUE(_bus.registerVirtualObject("/org/bluez", this, QDBusConnection::SubPath));
    EXPECT_TRUE(_bus.registerVirtualObject("/", this));
    moveToThread(&_thread);
    _thread.start();
    // The name comes last, so whoever sees org.bluez appear finds the objects in place and a
    // thread that answers.
    EXPECT_TRUE(_bus.registerService("org.bluez"));
}

FakeBlueZ::~FakeBlueZ() {
    _bus.unregisterObject("/", QDBusConnection::UnregisterTree);
    // An object can be moved only from the thread it lives in, so it is sent back from there. This
    // must come before the thread ends, or `run` would wait for good.
    run([this] { moveToThread(QCoreApplication::instance()->thread()); });
    _thread.quit();
    _thread.wait();
    QDBusConnection::disconnectFromBus(_bus.name());
}

void FakeBlueZ::settle() {
    // A bus keeps the order of messages, so whatever either side sent before this call has arrived when it returns.
    const auto countMessages = [] {
        const auto call = QDBusMessage::createMethodCall("org.bluez", "/", "app.ampello.Test", "CountMessages");
        return QDBusConnection::systemBus().call(call).arguments().value(0).toInt();
    };
    constexpr int QUIET_ROUNDS = 3; // One event can post the next before anything is sent.
    // Needs three rounds in a row without a new message. Counts of 7, 8, 8, 8, 8 give a `quiet` of
    // 0, 1, 2, 3.
    for (int quiet = 0, count = countMessages(); quiet < QUIET_ROUNDS;) {
        QCoreApplication::processEvents();
        // processEvents leaves deferred deletions alone when no event loop is running, so they are
        // sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int before = std::exchange(count, countMessages());
        quiet = count == before ? quiet + 1 : 0;
    }
}

void FakeBlueZ::advance(double seconds) {
    meter.advance(seconds);
    notify();
    // A waiting caller's time runs even while the device is away. If it runs out in the step in
    // which the device is back, the caller gets NoReply and the link still comes up below.
    waitForDevice(seconds);
    if (!isInRange)
        return;
    if (isScanning() && !isConnected()) {
        const QString alias = advertisedAlias();
        if (propertiesOf(DEVICE).isEmpty())
            addDevice(DEVICE, ADDRESS, alias);
        // The message count moves the strength between -60 and -69: 17 messages give -67. D-Bus
        // carries it as a 16-bit number, hence the short.
        change(DEVICE, {{"Alias", alias}, {"RSSI", QVariant::fromValue<short>(-60 - _messageCount % 10)}});
    }
    if (_isConnecting)
        completeConnect();
}

void FakeBlueZ::setPowered(bool isOn) {
    disconnectDevice();
    change(ADAPTER, {{"Powered", isOn}, {"Discovering", false}});
}

void FakeBlueZ::loseDevice() {
    isInRange = false;
    // Must come before the removal, as it still reads and changes the device's properties.
    disconnectDevice();
    remove(DEVICE);
    _knownName.clear();
}

void FakeBlueZ::rememberDevice(const QString& address, const QString& name) {
    addDevice(ADAPTER + "/dev_remembered", address, name);
}

bool FakeBlueZ::isConnected() const {
    return propertiesOf(DEVICE).value("Connected").toBool();
}

bool FakeBlueZ::isScanning() const {
    return propertiesOf(ADAPTER).value("Discovering").toBool();
}

bool FakeBlueZ::handleMessage(const QDBusMessage& call, const QDBusConnection&) {
    // Sent past `send`, so that asking for the count does not raise it; otherwise `settle` would
    // see a new message in each round. It comes first so that `unanswered` and `errors` cannot
    // touch it.
    if (call.member() == "CountMessages")
        _bus.send(call.createReply(_messageCount));
    else if (unanswered.contains(call.member()))
        return true;
    else if (errors.contains(call.member()))
        send(call.createErrorReply(errors[call.member()], "As the test wanted"));
    else if (call.member() == "Connect")
        startConnect(call);
    else
        send(replyTo(call));
    // True also for a call left without an answer: on false, QtDBus would reply with an error
    // itself.
    return true;
}

QDBusMessage FakeBlueZ::replyTo(const QDBusMessage& call) {
    const QString method = call.member();
    const QVariantMap properties = propertiesOf(call.path());
    // Asked of "/", which has no properties, so it must come before the check for unknown objects.
    if (method == "GetManagedObjects")
        return call.createReply(QVariant::fromValue(_objects));
    if (properties.isEmpty())
        return call.createErrorReply(QDBusError::UnknownObject, call.path());
    if (method == "GetAll")
        return call.createReply(properties);
    if (const QString name = call.arguments().value(1).toString(); method == "Get" && properties.contains(name))
        return call.createReply(QVariant::fromValue(QDBusVariant(properties[name])));
    if (method == "WriteValue")
        return write(call);
    if (!propertiesOf(ADAPTER).value("Powered").toBool())
        return call.createErrorReply("org.bluez.Error.NotReady", method);

    if (method == "StartDiscovery" || method == "StopDiscovery")
        change(ADAPTER, {{"Discovering", method == "StartDiscovery"}});
    else if (method == "StartNotify")
        change(call.path(), {{"Notifying", true}});
    else if (method == "Disconnect")
        disconnectDevice();
    else if (method != "SetDiscoveryFilter")
        return call.createErrorReply(QDBusError::UnknownMethod, method);
    return call.createReply();
}

QDBusMessage FakeBlueZ::write(const QDBusMessage& call) {
    const std::string bytes = call.arguments().value(0).toByteArray().toStdString();
    EXPECT_EQ(call.path().toStdString(), SINK.toStdString());
    EXPECT_LE(bytes.size(), PACKET_SIZE);
    meter.receive(bytes);
    // The meter's answer goes out before the reply to the write that caused it.
    notify();
    return call.createReply();
}

void FakeBlueZ::addDevice(const QString& path, const QString& address, const QString& alias) {
    add(path, "org.bluez.Device1",
        {{"Address", address},
         {"Alias", alias},
         {"Adapter", QVariant::fromValue(QDBusObjectPath(ADAPTER))},
         {"Connected", false},
         {"ServicesResolved", false}});
}

QString FakeBlueZ::advertisedAlias() const {
    if (advertisesName)
        return NAME;
    // Without a name in the advertisement, BlueZ keeps the one that it knows, or calls the device by its address.
    return _knownName.isEmpty() ? QString(ADDRESS).replace(':', '-') : _knownName;
}

void FakeBlueZ::startConnect(const QDBusMessage& call) {
    ++connectsAsked;
    if (propertiesOf(call.path()).isEmpty()) {
        send(call.createErrorReply(QDBusError::UnknownObject, call.path()));
    } else if (_isConnecting) {
        ++connectsRefused;
        send(call.createErrorReply("org.bluez.Error.Failed", "Operation already in progress"));
    } else if (isConnected()) {
        send(call.createReply());
    } else {
        // No answer yet: the call is kept until `completeConnect`, `disconnectDevice` or
        // `waitForDevice` gives one.
        _isConnecting = true;
        _pendingConnect = call;
        _secondsConnecting = 0;
    }
}

/// The device is away, and BlueZ says nothing until it is back. The caller's bus gives up first.
void FakeBlueZ::waitForDevice(double seconds) {
    if (!_pendingConnect || (_secondsConnecting += seconds) < REPLY_TIMEOUT)
        return;
    // Takes the call out while answering it, so that it is answered once. With steps of 10
    // seconds, the third one gets here. `_isConnecting` stays true, so a further Connect is
    // refused until the link is made or dropped.
    send(std::exchange(_pendingConnect, {})->createErrorReply(QDBusError::NoReply, "Did not receive a reply"));
}

void FakeBlueZ::completeConnect() {
    const auto addCharacteristic = [this](const QString& path, const QString& id, const QStringList& flags) {
        add(path, "org.bluez.GattCharacteristic1", {{"UUID", id}, {"Flags", flags}});
        if (flags.contains("notify"))
            add(path + "/desc0001", "org.bluez.GattDescriptor1", {{"UUID", "00002902-0000-1000-8000-00805f9b34fb"}});
    };
    _objects[QDBusObjectPath(DEVICE)].begin()->remove("RSSI");
    _isConnecting = false;
    change(DEVICE, {{"Connected", true}});
    if (_pendingConnect)
        send(std::exchange(_pendingConnect, {})->createReply());

    add(FIRMWARE_SERVICE, "org.bluez.GattService1",
        {{"UUID", "00001530-1212-efde-1523-785feabcd123"}, {"Primary", true}});
    addCharacteristic(FIRMWARE_SERVICE + "/char0011", "00001531-1212-efde-1523-785feabcd123", {"write", "notify"});
    add(SERIAL_SERVICE, "org.bluez.GattService1", {{"UUID", serviceId}, {"Primary", true}});
    addCharacteristic(SINK, "6e400002-b5a3-f393-e0a9-e50e24dcca9e", {"write", "write-without-response"});
    addCharacteristic(SOURCE, "6e400003-b5a3-f393-e0a9-e50e24dcca9e", {"notify"});
    // Follows the services, as it tells a client that their list is complete.
    change(DEVICE, {{"ServicesResolved", true}});
    takeGapName();
}

void FakeBlueZ::takeGapName() {
    _knownName = GAP_NAME;
    change(DEVICE, {{"Alias", _knownName}});
}

void FakeBlueZ::disconnectDevice() {
    _isConnecting = false;
    if (_pendingConnect)
        send(std::exchange(_pendingConnect, {})->createErrorReply("org.bluez.Error.Failed", "Cancelled"));
    if (!isConnected())
        return;
    meter.hangUp();
    change(DEVICE, {{"Connected", false}, {"ServicesResolved", false}});
    remove(DEVICE + "/service");
}

void FakeBlueZ::notify() {
    // Taken even when nobody has subscribed: that output is lost, not kept for later.
    const std::vector<QByteArray> pieces = piecesOf(meter.takeOutput());
    const bool isSubscribed = propertiesOf(SOURCE).value("Notifying").toBool();
    const size_t channels = std::max(attChannels, 1);
    for (size_t channel = 0; isSubscribed && channel < channels; ++channel) {
        // With five pieces and two channels, 0, 2, 4 go out first, then 1, 3.
        for (size_t piece = channel; piece < pieces.size(); piece += channels)
            change(SOURCE, {{"Value", pieces[piece]}});
    }
}

/// A meter writes a frame or a line at a time, and each goes out in pieces of its own.
std::vector<QByteArray> FakeBlueZ::piecesOf(const std::string& bytes) {
    std::vector<QByteArray> pieces;
    for (size_t start = 0, end = 0; start < bytes.size(); start = end) {
        // One past the next 0x03 or newline, or past the last byte if neither follows: "ab\ncd"
        // gives "ab\n" and "cd".
        end = std::min(bytes.find_first_of("\x03\n", start), bytes.size() - 1) + 1;
        const size_t first = pieces.size();
        for (size_t at = start; at < end; at += PACKET_SIZE)
            pieces.push_back(QByteArray::fromStdString(bytes.substr(at, std::min(PACKET_SIZE, end - at))));
        const bool isLine = bytes[end - 1] == '\n';
        // Moves the second piece to the line's end: 1 2 3 4 becomes 1 3 4 2. With two pieces it is
        // there already, hence more than 2. Lines are counted only while garbling is on, short
        // ones included.
        if (isLine && garblesEvery > 0 && ++_linesSent % garblesEvery == 0 && pieces.size() - first > 2)
            std::rotate(pieces.begin() + std::ptrdiff_t(first) + 1, pieces.begin() + std::ptrdiff_t(first) + 2,
                        pieces.end());
    }
    return pieces;
}

void FakeBlueZ::add(const QString& path, const QString& interface, const QVariantMap& properties) {
    const QDBusObjectPath object(path);
    // One interface per object: `change` and `propertiesOf` take the first and rely on that.
    _objects[object] = {{interface, properties}};
    send(QDBusMessage::createSignal("/", OBJECT_MANAGER, "InterfacesAdded")
         << QVariant::fromValue(object) << QVariant::fromValue(_objects[object]));
}

void FakeBlueZ::remove(const QString& pathStart) {
    for (const QDBusObjectPath& object : _objects.keys()) {
        if (object.path().startsWith(pathStart))
            send(QDBusMessage::createSignal("/", OBJECT_MANAGER, "InterfacesRemoved")
                 << QVariant::fromValue(object) << _objects.take(object).keys());
    }
}

void FakeBlueZ::change(const QString& path, const QVariantMap& properties) {
    // The path must be known already: for another, [] would make an empty entry with no interface
    // to change.
    const auto interface = _objects[QDBusObjectPath(path)].begin();
    interface->insert(properties);
    send(QDBusMessage::createSignal(path, PROPERTIES, "PropertiesChanged")
         << interface.key() << properties << QStringList());
}

QVariantMap FakeBlueZ::propertiesOf(const QString& path) const {
    // An unknown path gives an empty map, which callers read as no such object.
    return _objects.value(QDBusObjectPath(path)).values().value(0);
}

void FakeBlueZ::send(const QDBusMessage& message) {
    // `settle` goes by this count, so a message sent past here would escape it.
    ++_messageCount;
    _bus.send(message);
}
