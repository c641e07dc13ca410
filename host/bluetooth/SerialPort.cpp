/*
 * Picks the service and the two characteristics that will carry the bytes, from what a device
 * offers and what the settings ask for. `choose` puts the wish and its fallbacks into one ranked
 * list, and `portIn` tests them against the services until one yields both a writable and a
 * notifying characteristic. Ids written as text pass through `parseBluetoothId`, so short and long
 * forms compare equal.
 */
#include "host/bluetooth/SerialPort.h"

#include "engine/base/Log.h"
#include "engine/base/Settings.h"

#include <algorithm>

namespace host {
namespace {

using Characteristic = OfferedService::Characteristic;

constexpr int SHORT_ID_DIGITS = 4;
constexpr const char* SHORT_ID_TAIL = "-0000-1000-8000-00805f9b34fb";

constexpr const char* FIRMWARE_SERVICES[] = {"00001530-1212-efde-1523-785feabcd123", "FE59"};

struct KnownService {
    const char* id;
    const char* write = "";
    const char* notify = "";
};

constexpr KnownService KNOWN_SERVICES[] = {
    // Nordic UART
    {"6e400001-b5a3-f393-e0a9-e50e24dcca9e"},
    // Microchip transparent UART, where several characteristics look alike
    {"49535343-fe7d-4ae5-8fa9-9fafd205e455", "49535343-8841-43f4-a8d4-ecbe34729bb3",
     "49535343-1e4d-4bd9-ba61-23c647249616"},
    {"FFE0"},
    {"FFF0"},
};

// A blank setting gives a null id silently and a malformed one gives the same after a warning, so
// either acts as no wish.
QUuid idInSetting(const char* key) {
    const QString text = QString::fromStdString(engine::Settings::getString(key)).trimmed();
    const QUuid id = parseBluetoothId(text);
    if (id.isNull() && !text.isEmpty())
        engine::logWarning("Bluetooth: the setting %s is not a service or characteristic id", key);
    return id;
}

bool matches(const QUuid& wish, const QUuid& id) {
    return wish.isNull() || wish == id;
}

/// The id of the first characteristic that has the ability and matches the wish, or null.
QUuid findCharacteristic(const OfferedService& service, bool Characteristic::*ability, const QUuid& wish) {
    const auto found = std::ranges::find_if(service.characteristics, [&](const Characteristic& characteristic) {
        return characteristic.*ability && matches(wish, characteristic.id);
    });
    return found != service.characteristics.end() ? found->id : QUuid();
}

std::optional<SerialPort> portIn(const OfferedService& service, SerialPort wish) {
    // Firmware services are refused even when the settings name one.
    if (!matches(wish.service, service.id) || std::ranges::count(FIRMWARE_SERVICES, service.id, parseBluetoothId) > 0)
        return std::nullopt;
    for (const KnownService& known : KNOWN_SERVICES) {
        if (parseBluetoothId(known.id) != service.id)
            continue;
        // Fills only the ids that the wish left null, so a setting outranks the table.
        wish.write = wish.write.isNull() ? parseBluetoothId(known.write) : wish.write;
        wish.notify = wish.notify.isNull() ? parseBluetoothId(known.notify) : wish.notify;
    }
    const SerialPort port = {service.id, findCharacteristic(service, &Characteristic::isWritable, wish.write),
                             findCharacteristic(service, &Characteristic::notifies, wish.notify)};
    return port.write.isNull() || port.notify.isNull() ? std::nullopt : std::optional(port);
}

} // namespace

SerialPort SerialPort::fromSettings() {
    return {idInSetting("bluetooth.service"), idInSetting("bluetooth.write"), idInSetting("bluetooth.notify")};
}

std::optional<SerialPort> SerialPort::choose(const std::vector<OfferedService>& services, const SerialPort& wish) {
    std::vector<SerialPort> wishes;
    if (wish != SerialPort())
        wishes.push_back(wish);
    for (const KnownService& known : KNOWN_SERVICES)
        wishes.push_back({parseBluetoothId(known.id)});
    for (const OfferedService& service : services) {
        // `toString` writes lower case, as the tail is, so this case-sensitive test works.
        // Services with a short id are reached only through the settings or the table.
        if (!service.id.toString(QUuid::WithoutBraces).endsWith(SHORT_ID_TAIL))
            wishes.push_back({service.id});
    }

    // Wishes form the outer loop, so their rank beats the device's order: FFE0 is tried before a
    // service with its own long id, even if the device lists that one first.
    for (const SerialPort& next : wishes) {
        for (const OfferedService& service : services) {
            if (const std::optional<SerialPort> port = portIn(service, next))
                return port;
        }
    }
    return std::nullopt;
}

// "FFE0" becomes "0000FFE0-0000-1000-8000-00805f9b34fb"; four characters that are not hex digits
// still end as null.
QUuid parseBluetoothId(const QString& text) {
    return QUuid::fromString(text.size() == SHORT_ID_DIGITS ? "0000" + text + SHORT_ID_TAIL : text);
}

} // namespace host
