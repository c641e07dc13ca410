/*
 * Checks which service and characteristics SerialPort::choose() picks from what a device offers.
 * Each row of a table holds the offered services, the expected port, empty if none fits, and an
 * optional wish. Known services come before a device's own, whatever order they are offered in,
 * and a wish that the device can meet goes before both, except one for firmware.
 */
#include "host/bluetooth/SerialPort.h"

#include <gtest/gtest.h>

using namespace host;

namespace {

const QUuid NORDIC("6e400001-b5a3-f393-e0a9-e50e24dcca9e");
const QUuid MICROCHIP("49535343-fe7d-4ae5-8fa9-9fafd205e455");
const QUuid MICROCHIP_WRITE("49535343-8841-43f4-a8d4-ecbe34729bb3");
const QUuid MICROCHIP_NOTIFY("49535343-1e4d-4bd9-ba61-23c647249616");
const QUuid FFE0("0000ffe0-0000-1000-8000-00805f9b34fb");
const QUuid FFF0 = parseBluetoothId("fff0");
// Passed over unless a wish names it.
const QUuid STANDARD = parseBluetoothId("1812");
const QUuid OWN("11111111-2222-3333-4444-555555555555");
const QUuid OTHER_OWN("99999999-2222-3333-4444-555555555555");
// Both firmware services are passed over; the short one is refused even when wished for.
const QUuid FIRMWARE("00001530-1212-efde-1523-785feabcd123");
const QUuid SHORT_FIRMWARE = parseBluetoothId("FE59");
const QUuid IN = parseBluetoothId("0001");
const QUuid OUT = parseBluetoothId("0002");
const QUuid BOTH = parseBluetoothId("0003");

// IN has just the first flag and OUT just the second, so portOf() expects them in that order. BOTH
// would fit either role, but stands last and is not expected.
OfferedService serial(const QUuid& id) {
    return {id, {{OUT, false, true}, {IN, true, false}, {BOTH, true, true}}};
}

SerialPort portOf(const QUuid& id) {
    return {id, IN, OUT};
}

} // namespace

TEST(SerialPort, IsChosenInOrder) {
    // BOTH stands first and has both flags, so the expected port has to come from the Microchip
    // ids and not from flags or position.
    const OfferedService microchip = {MICROCHIP,
                                      {{BOTH, true, true}, {MICROCHIP_NOTIFY, true, true}, {MICROCHIP_WRITE, true}}};
    const SerialPort microchipPort = {MICROCHIP, MICROCHIP_WRITE, MICROCHIP_NOTIFY};
    const struct {
        const char* what;
        std::vector<OfferedService> services;
        std::optional<SerialPort> expected;
        // Rows that leave it out get null ids, which wish for nothing.
        SerialPort wish;
    } CASES[] = {
        {"Nordic first", {serial(OWN), serial(FFE0), microchip, serial(NORDIC)}, portOf(NORDIC)},
        {"then Microchip, by its own ids", {serial(OWN), serial(FFE0), microchip}, microchipPort},
        {"then FFE0", {serial(OWN), serial(FFF0), serial(FFE0)}, portOf(FFE0)},
        {"then FFF0", {serial(OWN), serial(FFF0)}, portOf(FFF0)},
        {"then the first of its own",
         {serial(FIRMWARE), serial(STANDARD), serial(OTHER_OWN), serial(OWN)},
         portOf(OTHER_OWN)},
        {"one characteristic for both", {{FFE0, {{BOTH, true, true}}}}, SerialPort{FFE0, BOTH, BOTH}},
        {"one way only", {{NORDIC, {{IN, true}}}, {OWN, {{OUT, false, true}}}, serial(OTHER_OWN)}, portOf(OTHER_OWN)},
        {"nothing serial", {serial(STANDARD), serial(FIRMWARE), serial(SHORT_FIRMWARE)}, {}},
        {"a wished service", {serial(NORDIC), serial(STANDARD)}, portOf(STANDARD), {STANDARD}},
        {"a wished known service", {serial(NORDIC), microchip}, microchipPort, {MICROCHIP}},
        {"wished characteristics", {microchip}, SerialPort{MICROCHIP, BOTH, BOTH}, {{}, BOTH, BOTH}},
        {"a wish for another device", {serial(NORDIC)}, portOf(NORDIC), {OWN}},
        {"firmware, even on a wish", {serial(SHORT_FIRMWARE)}, {}, {SHORT_FIRMWARE}},
    };
    for (const auto& test : CASES)
        EXPECT_TRUE(SerialPort::choose(test.services, test.wish) == test.expected) << test.what;
}
