#include "engine/runtime/Director.h"
#include "tests/host/FakeLogind.h"
#include "tests/host/PrivateBus.h"
#include "tests/rig/AppRig.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gmock/gmock.h>

using engine::director;
using testing::ElementsAre;

namespace {

/// Qt as the rig would start it, but before the bus, so that the app's connection is to that bus.
struct OffScreenQt {
    bool isOffScreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to this, so it is declared first and outlives it.
    int argumentCount = 0;
    QApplication qt{argumentCount, nullptr};
};

class Sleeping : public testing::Test {
protected:
    Sleeping() { app.start(); }

    /// Takes as long as it takes the bus, in real time.
    bool eventually(const std::function<bool()>& condition) {
        for (const QDeadlineTimer patience(std::chrono::minutes(1)); !condition() && !patience.hasExpired();) {
            app.frame(0);
            QThread::msleep(10);
        }
        return condition();
    }

    bool holdsOneLock() {
        return eventually([this] { return logind.locks() == QStringList{"sleep delay"}; });
    }

    // Built in this order and destroyed in reverse: the bus must be up before logind joins it, and
    // logind before the app asks for its lock.
    OffScreenQt qt;
    PrivateBus bus;
    FakeLogind logind{bus.address()};
    AppRig app;
};

} // namespace

TEST_F(Sleeping, TheMeterRestsWhileTheMachineSleepsAndTheSleepWaitsOnlyForThat) {
    app.connect();
    app.meter().forgetCommands();
    ASSERT_TRUE(holdsOneLock());

    logind.announceSleep(true);
    EXPECT_THAT(app.meter().commands(), ElementsAre("B2"));
    EXPECT_FALSE(director().isAnimating());
    EXPECT_TRUE(eventually([this] { return logind.locks().isEmpty(); })) << "it holds the sleep up";

    logind.announceSleep(false);
    app.meter().holdCurrent(23.45);
    app.settle();
    app.wait(2);
    // The list still has the B2 from before, as it was not cleared in between.
    EXPECT_THAT(app.meter().commands(), ElementsAre("B2", "B1"));
    EXPECT_TRUE(app.shows("23.45A  "));
    EXPECT_TRUE(holdsOneLock()) << "the next sleep would not wait";
}

TEST_F(Sleeping, OnlyLogindCanTellThatTheMachineSleeps) {
    ASSERT_TRUE(holdsOneLock());
    ASSERT_TRUE(app.bluetooth().isScanning());
    logind.impersonate(true);
    EXPECT_TRUE(app.bluetooth().isScanning());
    EXPECT_TRUE(director().isAnimating());

    logind.announceSleep(true);
    EXPECT_FALSE(app.bluetooth().isScanning());
    // This wake comes from the wrong sender, so the app must stay at rest.
    logind.impersonate(false);
    EXPECT_FALSE(director().isAnimating());
    logind.announceSleep(false);
    app.settle();
    EXPECT_TRUE(app.bluetooth().isScanning());
}
