#include "host/bluetooth/BluetoothChoice.h"

#include "tests/host/FakeBlueZ.h"
#include "tests/host/PrivateBus.h"
#include "tests/rig/Sandbox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// QCoreApplication keeps a reference to the count, so it must outlive the application object.
int argumentCount = 0;
const QString NO_KERNEL_LIST = "/nonexistent";
constexpr const char* DEMO_WARNING = "Bluetooth: there is no adapter, or the Bluetooth service (BlueZ) is not "
                                     "running, so DEMO meters stand in for real ones";

/// Takes the events, in real time, until the condition holds or a minute has passed.
bool eventually(const std::function<bool()>& condition) {
    for (const QDeadlineTimer patience(std::chrono::minutes(1)); !condition() && !patience.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // Asked once more, as the loop also ends when the time runs out.
    return condition();
}

/// What the app was given: DEMO meters or the machine's own Bluetooth, once it is told.
struct Given {
    std::optional<bool> demoMeters;

    void await(host::BluetoothChoice& choice) {
        // The callback may come at once or later, from the event loop. A null pointer means the
        // machine's own Bluetooth.
        choice.whenMade([this](host::DemoBluetooth* demo) { demoMeters = demo != nullptr; });
        EXPECT_TRUE(eventually([this] { return demoMeters.has_value(); }));
    }
};

void withoutASystemBus() {
    // The variable is read when a connection is made, so this must run before anything in the test
    // opens the system bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent");
}

} // namespace

TEST(ChoosingBluetooth, DemoMetersThatWereAskedForComeAtOnceAndWithoutAWord) {
    withoutASystemBus();
    const QCoreApplication qt(argumentCount, nullptr);
    const Sandbox sandbox;
    host::BluetoothChoice choice(true, NO_KERNEL_LIST);
    EXPECT_TRUE(choice.isMade());
    Given given;
    given.await(choice);
    EXPECT_EQ(given.demoMeters, true);
    EXPECT_FALSE(sandbox.logged("Bluetooth:"));
}

TEST(ChoosingBluetooth, WithoutAnAdapterDemoMetersStandInAndTheLogSaysWhy) {
    withoutASystemBus();
    const QCoreApplication qt(argumentCount, nullptr);
    const Sandbox sandbox;
    host::BluetoothChoice choice(false, NO_KERNEL_LIST);
    Given given;
    given.await(choice);
    EXPECT_EQ(given.demoMeters, true);
    EXPECT_TRUE(sandbox.logged(DEMO_WARNING));
}

TEST(ChoosingBluetooth, AnAdapterThatTheKernelListsIsTakenWithoutAskingBlueZ) {
    withoutASystemBus(); // which BlueZ would have to be asked on
    const QCoreApplication qt(argumentCount, nullptr);
    const Sandbox sandbox;
    const QTemporaryDir kernel;
    // An entry named hci0 is enough to count as an adapter.
    ASSERT_TRUE(QDir(kernel.path()).mkdir("hci0"));
    host::BluetoothChoice choice(false, kernel.path());
    Given given;
    given.await(choice);
    EXPECT_EQ(given.demoMeters, false);
    EXPECT_FALSE(sandbox.logged("Bluetooth:"));
}

class ChoosingOverBlueZ : public testing::Test {
protected:
    QCoreApplication qt{argumentCount, nullptr};
    Sandbox sandbox;
    PrivateBus bus;
    FakeBlueZ bluez{bus.address()};
};

TEST_F(ChoosingOverBlueZ, TheMachinesOwnIsTakenWhenBlueZKnowsAnAdapter) {
    host::BluetoothChoice choice(false, NO_KERNEL_LIST);
    Given given;
    given.await(choice);
    EXPECT_EQ(given.demoMeters, false);
    EXPECT_FALSE(sandbox.logged("Bluetooth:"));
}

TEST_F(ChoosingOverBlueZ, ABlueZThatAnswersLateHoldsNothingUp) {
    bluez.run([this] { bluez.unanswered = {"GetManagedObjects"}; });
    host::BluetoothChoice choice(false, NO_KERNEL_LIST);
    EXPECT_FALSE(choice.isMade()) << "it waited for BlueZ";

    // The app's frames go on meanwhile.
    bool hadAFrame = false;
    // Runs once the event loop turns, and notes whether the choice was still open then.
    QTimer::singleShot(0, [&] { hadAFrame = !choice.isMade(); });
    Given given;
    given.await(choice);
    EXPECT_TRUE(hadAFrame);
    // A BlueZ that does not answer is there, and may answer later.
    EXPECT_EQ(given.demoMeters, false);
    EXPECT_FALSE(sandbox.logged("Bluetooth:"));
}
