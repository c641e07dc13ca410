#pragma once

#include "host/app/Window.h"
#include "host/charts/Charts.h"

namespace host {

/// The app in its window, from launch to exit. Whoever owns it supplies the time, the services and Bluetooth.
class Shell {
public:
    explicit Shell(QSize windowSize);
    ~Shell();

    Window& window() { return _window; }
    const Charts& charts() const { return _charts; }

    void runFrame(double seconds);
    /// Sends the app to the background, or brings it back.
    void setSuspended(bool suspended);

private:
    Window _window;
    Charts _charts{_window};
    bool _suspended = false;
};

} // namespace host
