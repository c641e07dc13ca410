/*
 * Runs the app's device driver against the demo Bluetooth, from the scan to the stored readings.
 * `pass` moves both sides on in steps of simulated time and `connectTo` brings up a link. The
 * tests then turn dials, change settings or take a meter out of range, and look at the commands,
 * replies and database rows that follow.
 */
#include "host/bluetooth/DemoBluetooth.h"

#include "database/Datasource.h"
#include "tests/host/Driver.h"
#include "tests/rig/Sandbox.h"

#include <gmock/gmock.h>

using btframework::BLE;
using namespace simulator;
using testing::ElementsAre;

namespace {

class Demo : public testing::Test {
protected:
    void pass(int seconds) {
        for (int i = 0; i < seconds * 10; ++i) {
            // The meters move first, so that the driver can poll what they sent in the same step.
            // One second is ten steps of 0.1.
            demo.advance(Driver::POLLING_INTERVAL);
            app.poll();
        }
    }

    void connectTo(int index) {
        BLE::StartScan();
        // The scan needs time to list the devices before one can be picked by its index. The 3
        // seconds after the pick are for the link and its first commands.
        pass(1);
        app.pick(index);
        pass(3);
    }

    Sandbox sandbox;
    host::DemoBluetooth demo;
    Driver app;
};

} // namespace

TEST_F(Demo, OffersBothModelsAndSurvivesGoingOutOfRange) {
    connectTo(1);
    ASSERT_EQ(BLE::GetDeviceCount(), 2);
    EXPECT_EQ(BLE::GetDeviceName(0), "ZAN5810BT-DEMO01");
    EXPECT_EQ(BLE::GetDeviceName(1), "ZAN5812BT-DEMO02");
    EXPECT_EQ(BLE::GetDeviceName(2), "");
    EXPECT_THAT(app.device->retrieveData(), testing::StartsWith("2024/03/07,09:05:03,DATA,ACA,"));

    demo.peripheral("5812").isInRange = false;
    demo.turnDials(Function::HARM);
    app.device->sendCustomCommand("B3,9,", &app);
    pass(40);
    EXPECT_NE(app.device->status, BTStatus::CONNECTED);
    demo.peripheral("5812").isInRange = true;
    pass(3);
    EXPECT_THAT(app.replies, ElementsAre("B3,0,3"));

    app.device->disconnect();
    pass(1);
    EXPECT_EQ(app.device->status, BTStatus::DISCONNECTED);
    // Each link opens with 10 and B1, hence the two pairs. The command given while the meter was
    // away reached it once, after the second opening.
    EXPECT_THAT(demo.meter("5812").commands(), ElementsAre("10", "B1", "10", "B1", "B3,9,", "B2", "11"));
    EXPECT_THAT(demo.meter("5810").commands(), testing::IsEmpty());
}

TEST_F(Demo, EveryKindOfReadingIsStoredInItsTable) {
    Datasource5810BT database;
    ASSERT_TRUE(database.open(true));
    connectTo(0);

    // Measures for longer than a round of unbalanced steps, and says whether the table then has rows of the type.
    const auto stored = [&]<class Record>(Record, Function function, const Settings& settings, Table table,
                                          const char* type) {
        demo.meter().turnDial(function);
        demo.meter().changeSettings(settings);
        pass(12);
        // Empties the driver's queue up to the first empty line. Lines without DATA are passed
        // over.
        for (std::string line; !(line = app.device->retrieveData()).empty();)
            EXPECT_TRUE(line.find(",DATA,") == line.npos || database.add("#1", line)) << line;
        std::vector<Record> records;
        // Rows of earlier calls stay under the same "#1", so each call needs a pair of table and
        // type that no other call uses. Otherwise old rows would satisfy it.
        database.select({table, "#1", type}, &records);
        return !records.empty();
    };
    using enum Function;
    using enum Wiring;
    for (const auto& [function, type] : {std::pair(ACA, "ACA"), {ACV, "ACV"}}) {
        const bool voltage = function == ACV;
        EXPECT_TRUE(stored(RMSData(), function, {}, Table::RMS, type));
        EXPECT_TRUE(stored(RMSData(), function, {.mmaMode = true}, Table::RMS_MMA, type));
        EXPECT_TRUE(stored(WAVEData(), function, {.waveMode = true}, Table::WAVE, type));
        // Current and voltage share one dial position for harmonics, so the setting decides which
        // type is stored.
        EXPECT_TRUE(stored(HARMData(), HARM, {.harmonicsOfVoltage = voltage}, Table::HARM, type));
        EXPECT_TRUE(stored(HARMData(), HARM, {.mmaMode = true, .harmonicsOfVoltage = voltage}, Table::HARM_MMA, type));
    }
    for (const auto& [wiring, type] : {std::pair(SinglePhase, "1P2W"), {ThreeWire, "3P3W"}, {FourWire, "3P4W"}}) {
        EXPECT_TRUE(stored(WData(), WATT, {.wiring = wiring, .waveMode = true}, Table::WATT, type));
        EXPECT_TRUE(stored(WData(), WATT, {.wiring = wiring, .mmaMode = true}, Table::WATT_MMA, type));
    }
    EXPECT_TRUE(stored(WUData(), WATT, {.wiring = ThreeWireUnbalanced}, Table::WATT_UNB, "3P3W-UNB"));
    EXPECT_TRUE(stored(WUData(), WATT, {.wiring = FourWireUnbalanced, .mmaMode = true}, Table::WATT_UNB, "3P4W-UNB"));
    EXPECT_TRUE(stored(PhaseData(), PHASE, {}, Table::PHASE, ""));
}
