/*
 * Starts a dbus-daemon on a socket in a temporary folder, waits until it is up and points
 * DBUS_SYSTEM_BUS_ADDRESS at it, which has to happen before the process first opens the system
 * bus.
 */
#include "tests/host/PrivateBus.h"

#include "tests/rig/Sandbox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>

namespace {

constexpr int NO_TIME_LIMIT = -1;
constexpr const char* CONFIGURATION = R"(<busconfig>
  <listen>%1</listen>
  <policy context="default">
    <allow own="*"/> <allow send_destination="*"/> <allow receive_sender="*"/>
  </policy>
</busconfig>)";

} // namespace

PrivateBus::PrivateBus() {
    const QString configuration = _folder.filePath("bus.conf");
    Sandbox::writeFile(configuration.toStdString(), QString(CONFIGURATION).arg(address()).toStdString());
    _daemon.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); }); // Even a crashed test leaves no daemon.
    _daemon.start("dbus-daemon", {"--nofork", "--print-address", "--config-file=" + configuration});
    // The daemon prints its address once it listens, so the first output means that clients can
    // connect.
    EXPECT_TRUE(_daemon.waitForReadyRead(NO_TIME_LIMIT)) << "dbus-daemon: " << _daemon.readAllStandardError().data();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address().toUtf8());
}

PrivateBus::~PrivateBus() {
    _daemon.kill();
    // Reaps the daemon before its folder is deleted.
    _daemon.waitForFinished(NO_TIME_LIMIT);
}
