#include "host/app/QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/eventfd.h>

namespace host {

void quitOnSignals() {
    // A handler may do next to nothing, so it only wakes the event loop.
    static const int wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    auto* notifier = new QSocketNotifier(wakeUp, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [] { QCoreApplication::exit(); });

    struct sigaction action {};
    action.sa_handler = [](int) { eventfd_write(wakeUp, 1); };
    action.sa_flags = SA_RESTART | SA_RESETHAND; // A second signal ends even a program that hangs.
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace host
