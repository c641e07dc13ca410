#include "host/bluetooth/SystemBluetooth.h"

#include "database/Datasource.h"
#include "engine/base/Settings.h"
#include "host/bluetooth/Adapter.h"
#include "tests/host/Driver.h"
#include "tests/host/FakeBlueZ.h"
#include "tests/host/PrivateBus.h"
#include "tests/rig/Sandbox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gmock/gmock.h>

using btframework::BLE;
using testing::ElementsAre;
using testing::EndsWith;

namespace {

// QCoreApplication keeps a reference to it, so it has to outlive each test's instance.
int argumentCount = 0;

class OverBlueZ : public testing::Test {
protected:
    /// A tenth of a second for the meter and the app. Messages take none of that time, so no load can cause a time-out.
    void step() {
        bluez.run([this] { bluez.advance(Driver::POLLING_INTERVAL); });
        bluez.settle();
        // The status is noted before and after the poll, since a state may come with the messages
        // and be gone once the app has polled.
        noteStatus();
        app.poll();
        noteStatus();
        bluez.settle();
    }

    void noteStatus() {
        // Repeats are dropped, so the list holds changes alone. back() needs an entry, which the
        // initial DISCONNECTED provides.
        if (statuses.back() != BLE::GetStatus())
            statuses.push_back(BLE::GetStatus());
    }

    void pass(int seconds) {
        // Ten steps make a second: pass(3) takes 30.
        for (int i = 0; i < seconds * 10; ++i)
            step();
    }

    bool eventually(const std::function<bool()>& condition) {
        // The limit is two minutes of real time; the simulated time that goes by depends on how
        // many steps fit into it.
        for (const QDeadlineTimer patience(std::chrono::minutes(2)); !condition() && !patience.hasExpired();)
            step();
        return condition();
    }

    bool findsMeter() {
        return eventually([] { return BLE::GetDeviceCount() > 0; });
    }
    bool becomes(BTStatus status) {
        return eventually([&] { return app.device->status == status; });
    }
    bool logs(const std::string& text) {
        return eventually([&] { return sandbox.logged(text); });
    }

    // A failed ASSERT leaves just this function, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void pickMeter() {
        BLE::StartScan();
        ASSERT_TRUE(findsMeter());
        app.pick(0);
    }

    std::string nextRecord() {
        eventually([this] { return !app.device->repository().empty(); });
        return app.device->retrieveData();
    }

    bool hasAnAdapter() {
        // The optional tells an answer of no from no answer yet; if none comes in time, the result
        // is false.
        std::optional<bool> answer;
        host::askForAnyAdapter(
            nullptr, [&](bool hasOne) { answer = hasOne; }, "/nonexistent");
        eventually([&] { return answer.has_value(); });
        return answer.value_or(false);
    }

    bool meterIsConnected() {
        return bluez.run([this] { return bluez.isConnected(); });
    }

    QCoreApplication qt{argumentCount, nullptr};
    Sandbox sandbox;
    PrivateBus bus;
    FakeBlueZ bluez{bus.address()};
    // Optional, so that a test can destroy it midway as an exit of the app would.
    std::optional<host::SystemBluetooth> bluetooth{std::in_place};
    Driver app;
    std::vector<BTStatus> statuses{BTStatus::DISCONNECTED};
};

} // namespace

TEST_F(OverBlueZ, MeasuresThroughADropAndClosesWithTheHandshake) {
    using enum BTStatus;
    bluez.run([this] {
        bluez.meter.holdFrequency(50);
        bluez.meter.holdCurrent(12.34);
    });
    ASSERT_NO_FATAL_FAILURE(pickMeter());
    ASSERT_TRUE(becomes(CONNECTED));
    EXPECT_EQ(nextRecord(), "2024/03/07,09:05:03,DATA,ACA,NORMAL,50.00Hz,12.34A");

    app.device->sendCustomCommand("B5,0,0001.500,", &app); // Both it and its reply are longer than a packet.
    pass(1);
    EXPECT_THAT(app.replies, ElementsAre("B5,0,0001.500"));

    bluez.run([this] { bluez.loseDevice(); });
    pass(3);
    EXPECT_TRUE(sandbox.logged("the link was lost"));
    bluez.run([this] {
        // A new value, so that the next record cannot be mistaken for one from before the drop.
        bluez.meter.holdCurrent("OL");
        bluez.isInRange = true;
    });
    ASSERT_TRUE(becomes(CONNECTED));
    EXPECT_THAT(nextRecord(), EndsWith("50.00Hz,OL"));
    EXPECT_FALSE(bluez.run([this] { return bluez.isScanning(); }));

    app.device->disconnect();
    ASSERT_TRUE(becomes(DISCONNECTED));
    EXPECT_FALSE(meterIsConnected());
    // Each of the two links opens with 10 and B1; B2 and 11 come from the disconnect that was
    // asked for, and the lost link adds nothing.
    EXPECT_THAT(bluez.run([this] { return bluez.meter.commands(); }),
                ElementsAre("10", "B1", "B5,0,0001.500,", "10", "B1", "B2", "11"));
    // The drop goes from CONNECTED straight to DISCONNECTED; DISCONNECTING appears just for the
    // disconnect that was asked for.
    EXPECT_THAT(statuses, ElementsAre(DISCONNECTED, CONNECTING, CONNECTED, DISCONNECTED, CONNECTING, CONNECTED,
                                      DISCONNECTING, DISCONNECTED));
}

TEST_F(OverBlueZ, AReadingThatArrivesOutOfOrderIsNotStored) {
    bluez.run([this] {
        bluez.meter.turnDial(simulator::Function::HARM);
        simulator::Settings settings = bluez.meter.settings();
        settings.mmaMode = true;
        bluez.meter.changeSettings(settings);
        bluez.attChannels = 2;
    });
    ASSERT_NO_FATAL_FAILURE(pickMeter());
    ASSERT_TRUE(becomes(BTStatus::CONNECTED));
    const auto nextReading = [this] {
        std::string line;
        // Skips other lines, but gives up after 20 and then returns the last one, whatever it is.
        for (int lines = 0; lines < 20 && !line.starts_with("2024/03/07,09:05:03,DATA,HARM,"); ++lines)
            line = nextRecord();
        return line;
    };
    Datasource5810BT database;
    ASSERT_TRUE(database.open(true));
    const std::string garbled = nextReading();
    // An empty line would prove nothing about readings that arrive out of order.
    ASSERT_FALSE(garbled.empty());
    EXPECT_FALSE(database.add(app.device->serialNo, garbled)) << garbled;
    EXPECT_TRUE(sandbox.logged("A HARM record line was refused"));

    bluez.run([this] { bluez.attChannels = 1; });
    nextReading(); // It may have begun before.
    const std::string sound = nextReading();
    EXPECT_THAT(sound, testing::StartsWith("2024/03/07,09:05:03,DATA,HARM,MMA,ACA,"));
    EXPECT_TRUE(database.add(app.device->serialNo, sound)) << sound;
}

TEST_F(OverBlueZ, ListsADeviceOnceAndOnlyWhenItIsNearAndHasAName) {
    bluez.run([this] {
        bluez.rememberDevice("C4:00:00:00:00:01", "ZAN5812BT-LEFT-AT-HOME");
        bluez.advertisesName = false;
    });
    BLE::StartScan();
    pass(1);
    // One device has a name but is not near, the other is near but has no name.
    EXPECT_EQ(BLE::GetDeviceCount(), 0);

    bluez.run([this] { bluez.advertisesName = true; });
    ASSERT_TRUE(findsMeter());
    pass(1);
    EXPECT_EQ(BLE::GetDeviceCount(), 1);
    EXPECT_EQ(BLE::GetDeviceName(0), FakeBlueZ::NAME);
    EXPECT_EQ(BLE::GetDeviceAddress(0), FakeBlueZ::ADDRESS);

    // A connected meter no longer advertises. That is how a crash of the app would leave it.
    app.pick(0);
    ASSERT_TRUE(becomes(BTStatus::CONNECTED));
    BLE::StartScan();
    EXPECT_TRUE(findsMeter());
}

TEST_F(OverBlueZ, ListsADeviceByTheNewestNameHeardForIt) {
    ASSERT_NO_FATAL_FAILURE(pickMeter());
    ASSERT_TRUE(becomes(BTStatus::CONNECTED));
    BLE::StartScan();
    ASSERT_TRUE(findsMeter());
    EXPECT_EQ(BLE::GetDeviceName(0), FakeBlueZ::GAP_NAME);

    // Until the meter's advertisement tells its name, BlueZ calls it by the one that it remembers from the link.
    bluez.run([this] { bluez.advertisesName = false; });
    app.device->disconnect();
    ASSERT_TRUE(becomes(BTStatus::DISCONNECTED));
    BLE::StartScan();
    ASSERT_TRUE(findsMeter());
    EXPECT_EQ(BLE::GetDeviceName(0), FakeBlueZ::GAP_NAME);
    bluez.run([this] { bluez.advertisesName = true; });
    EXPECT_TRUE(eventually([] { return BLE::GetDeviceName(0) == FakeBlueZ::NAME; }));
    EXPECT_EQ(BLE::GetDeviceCount(), 1);
    EXPECT_EQ(BLE::GetDeviceAddress(0), FakeBlueZ::ADDRESS);
}

TEST_F(OverBlueZ, WaitsOutASwitchedOffAdapter) {
    BLE::StartScan();
    bluez.settle();
    bluez.run([this] { bluez.setPowered(false); });
    ASSERT_TRUE(logs("cannot scan: the adapter is switched off"));
    // A switched-off adapter still counts as one, though IsEnable() says false.
    EXPECT_TRUE(hasAnAdapter());
    EXPECT_FALSE(BLE::IsEnable());
    BLE::StartScan();
    bluez.settle();
    EXPECT_FALSE(bluez.run([this] { return bluez.isScanning(); }));

    // No new StartScan() follows: the scan asked for while the adapter was off has to begin by
    // itself.
    bluez.run([this] { bluez.setPowered(true); });
    ASSERT_TRUE(findsMeter());
    app.pick(0);
    ASSERT_TRUE(becomes(BTStatus::CONNECTED));

    bluez.run([this] { bluez.setPowered(false); });
    EXPECT_TRUE(logs("cannot connect: the adapter is switched off"));
    EXPECT_EQ(BLE::GetStatus(), BTStatus::DISCONNECTED);
    bluez.run([this] { bluez.setPowered(true); });
    EXPECT_TRUE(becomes(BTStatus::CONNECTED));
}

TEST_F(OverBlueZ, SaysThatPermissionWasRefused) {
    bluez.run([this] { bluez.errors["GetManagedObjects"] = "org.freedesktop.DBus.Error.AccessDenied"; });
    // A refusal does not prove that there is no adapter, so the answer is yes.
    EXPECT_TRUE(hasAnAdapter());
    BLE::StartScan();
    EXPECT_TRUE(logs("cannot scan: permission was refused"));
}

TEST_F(OverBlueZ, ABlueZThatDoesNotAnswerHoldsNothingUp) {
    bluez.run([this] { bluez.unanswered = {"GetManagedObjects"}; });
    BLE::StartScan();
    EXPECT_TRUE(BLE::Connect(FakeBlueZ::ADDRESS));
    EXPECT_EQ(BLE::GetStatus(), BTStatus::CONNECTING);
    // Right after the calls the log must still be silent, or they blocked until the time-out.
    EXPECT_FALSE(sandbox.logged("does not answer")) << "it waited for the answer";

    EXPECT_TRUE(logs("cannot scan: the Bluetooth service (BlueZ) does not answer"));
    EXPECT_TRUE(logs("cannot connect: the Bluetooth service (BlueZ) does not answer"));
    EXPECT_EQ(BLE::GetStatus(), BTStatus::DISCONNECTED);
}

TEST_F(OverBlueZ, LetsGoOfADeviceWithoutASerialServiceUntilTheSettingsNameOne) {
    // This id is a 16-bit one written out in full, and such a service is not taken for serial
    // unless it is a known one or wished for.
    bluez.run([this] { bluez.serviceId = "0000abcd-0000-1000-8000-00805f9b34fb"; });
    ASSERT_NO_FATAL_FAILURE(pickMeter());
    ASSERT_TRUE(logs("it has no serial service"));
    EXPECT_FALSE(meterIsConnected());
    EXPECT_THAT(statuses, testing::Not(testing::Contains(BTStatus::CONNECTED)));

    // The short form names the same service as the full id above. A later try picks it up with no
    // restart.
    engine::Settings::setString("bluetooth.service", "ABCD");
    EXPECT_TRUE(becomes(BTStatus::CONNECTED));
}

TEST_F(OverBlueZ, RecoversFromAFailureAtEachStage) {
    ASSERT_NO_FATAL_FAILURE(pickMeter());
    // In the order in which a connect reaches them, so each failure shows that the steps before it
    // worked.
    const std::pair<QString, std::string> STAGES[] = {{"Connect", "the link failed"},
                                                      {"StartNotify", "it refused the subscription"},
                                                      {"WriteValue", "a write failed"}};
    for (const auto& stage : STAGES) {
        EXPECT_THAT(statuses, testing::Not(testing::Contains(BTStatus::CONNECTED)));
        // Assigning the whole map also lifts the error of the stage before.
        bluez.run([&] { bluez.errors = {{stage.first, "org.bluez.Error.Failed"}}; });
        ASSERT_TRUE(logs(stage.second));
        EXPECT_FALSE(meterIsConnected());
    }
    bluez.run([this] { bluez.errors.clear(); });
    EXPECT_TRUE(becomes(BTStatus::CONNECTED));
}

TEST_F(OverBlueZ, WaitsForTheConnectThatBlueZIsWorkingOnWithoutAskingAgain) {
    BLE::StartScan();
    ASSERT_TRUE(findsMeter());
    bluez.run([this] { bluez.isInRange = false; });
    app.pick(0);
    // BlueZ answers the first Connect of all only once the meter is back, long after the bus gave up waiting for it.
    // The driver gives a try up after 30 s, and the next one asks again.
    pass(57);
    EXPECT_EQ(BLE::GetStatus(), BTStatus::CONNECTING);
    // One Connect at the start and one after the first 30 s; 57 s falls within the second try,
    // which would not run out before 60 s.
    EXPECT_EQ(bluez.run([this] { return bluez.connectsAsked; }), 2);

    bluez.run([this] { bluez.isInRange = true; });
    ASSERT_TRUE(becomes(BTStatus::CONNECTED));
    // Still 2: the Connect that was pending went through when the meter came back.
    EXPECT_EQ(bluez.run([this] { return bluez.connectsAsked; }), 2);
    EXPECT_EQ(bluez.run([this] { return bluez.connectsRefused; }), 0);
    EXPECT_FALSE(sandbox.logged("Bluetooth:"));
}

TEST_F(OverBlueZ, WaitsForAConnectThatBlueZIsWorkingOnForAnother) {
    BLE::StartScan();
    ASSERT_TRUE(findsMeter());
    bluez.run([this] {
        bluez.isInRange = false;
        bluez.connectForAnother();
    });
    app.pick(0);
    pass(2);
    EXPECT_EQ(BLE::GetStatus(), BTStatus::CONNECTING);

    bluez.run([this] { bluez.isInRange = true; });
    ASSERT_TRUE(becomes(BTStatus::CONNECTED));
    EXPECT_EQ(bluez.run([this] { return bluez.connectsAsked; }), 1);
    // Our one Connect was refused because another was under way, yet the app neither gave up nor
    // asked again, and shares the link that came of it.
    EXPECT_EQ(bluez.run([this] { return bluez.connectsRefused; }), 1);
    EXPECT_FALSE(sandbox.logged("Bluetooth:"));
}

TEST_F(OverBlueZ, AConnectCanBeCalledOff) {
    BLE::StartScan();
    ASSERT_TRUE(findsMeter());
    // Without this the scan would go on, and the last check on isScanning() could not hold.
    BLE::StopScan();
    bluez.run([this] { bluez.isInRange = false; });
    const auto connectAndCallOff = [this] {
        EXPECT_TRUE(BLE::Connect(FakeBlueZ::ADDRESS));
        pass(1);
        EXPECT_EQ(BLE::GetStatus(), BTStatus::CONNECTING);
        EXPECT_TRUE(BLE::Disconnect(FakeBlueZ::ADDRESS));
        step();
        EXPECT_EQ(BLE::GetStatus(), BTStatus::DISCONNECTED);
    };
    connectAndCallOff(); // while BlueZ is trying
    // From here BlueZ no longer has the device at hand, so the second connect has to search for it
    // first.
    bluez.run([this] { bluez.loseDevice(); });
    connectAndCallOff(); // while we are searching

    // With the meter back, a connect or search that was left running would show within this
    // second.
    bluez.run([this] { bluez.isInRange = true; });
    pass(1);
    EXPECT_FALSE(bluez.run([this] { return bluez.isScanning() || bluez.isConnected(); }));
    EXPECT_FALSE(sandbox.logged("Bluetooth:"));
}

TEST_F(OverBlueZ, ExitingDropsTheLink) {
    ASSERT_NO_FATAL_FAILURE(pickMeter());
    ASSERT_TRUE(becomes(BTStatus::CONNECTED));
    // No step follows, so the destructor itself must have seen to it that the link is dropped.
    bluetooth.reset();
    EXPECT_FALSE(meterIsConnected());
}

TEST_F(OverBlueZ, ExitingCallsOffTheConnectThatBlueZIsWorkingOn) {
    BLE::StartScan();
    ASSERT_TRUE(findsMeter());
    bluez.run([this] { bluez.isInRange = false; });
    app.pick(0);
    pass(1);
    bluetooth.reset();
    // The return of the meter is what would let a Connect that was left pending succeed.
    bluez.run([this] { bluez.isInRange = true; });
    pass(1);
    EXPECT_FALSE(meterIsConnected());
}

TEST(WithoutBlueZ, NothingIsFoundAndTheLogSaysWhy) {
    // Set before anything here opens the system bus; nothing listens at this path.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent");
    const QCoreApplication qt(argumentCount, nullptr);
    const Sandbox sandbox;
    const host::SystemBluetooth bluetooth;
    EXPECT_EQ(host::Adapter::find().state, host::Adapter::State::Missing);
    BLE::StartScan();
    BLE::Connect(FakeBlueZ::ADDRESS);
    QCoreApplication::processEvents();
    EXPECT_EQ(BLE::GetStatus(), BTStatus::DISCONNECTED);
    EXPECT_TRUE(sandbox.logged("cannot scan: there is no adapter"));
    EXPECT_TRUE(sandbox.logged("cannot connect: there is no adapter"));
}
