#pragma once

#include "host/app/Window.h"
#include "host/charts/Charts.h"

#include <memory>

namespace host {

class SystemSleep;

/// The app in its window, from launch to exit. Whoever owns it supplies the time, the services and Bluetooth.
class Shell {
public:
    explicit Shell(QSize windowSize);
    ~Shell();

    Window& window() { return _window; }
    const Charts& charts() const { return _charts; }

    void runFrame(double seconds);
    /// Sends the app to the background, or brings it back, as the system suspends the process or resumes it. The app
    /// is also in the background while the machine sleeps; a window that is merely hidden or minimised goes on.
    void setSuspended(bool suspended);

private:
    void followAbsence();

    Window _window;
    Charts _charts{_window};
    bool _suspended = false;
    bool _asleep = false;
    bool _away = false;
    std::unique_ptr<SystemSleep> _sleep;
};

} // namespace host
