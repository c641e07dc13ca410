#pragma once

#include <QUuid>

#include <optional>
#include <vector>

namespace host {

/// What a device offers, as far as the choice of its serial port depends on it.
struct OfferedService {
    struct Characteristic {
        QUuid id;
        bool isWritable = false;
        bool notifies = false; ///< Or indicates.
    };

    QUuid id;
    std::vector<Characteristic> characteristics;
};

/// The service and the two characteristics that carry a meter's bytes. In a wish, a null id stands for any.
struct SerialPort {
    /// The wish in the settings "bluetooth.service", "bluetooth.write" and "bluetooth.notify".
    static SerialPort fromSettings();

    /// Takes the port that is wished for; else a well-known serial service; else the first service with a 128-bit id of
    /// its own that can be both written and listened to. Never a service that updates the firmware.
    static std::optional<SerialPort> choose(const std::vector<OfferedService>& services, const SerialPort& wish);

    bool operator==(const SerialPort&) const = default;

    QUuid service;
    QUuid write;
    QUuid notify;
};

/// Reads a 128-bit id, or a 16-bit one such as "FFE0". Null for anything else.
QUuid parseBluetoothId(const QString& text);

} // namespace host
