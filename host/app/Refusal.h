#pragma once

#include <QString>

namespace host {

/// Says why the app cannot start in a message window with OK, since a copy started from the desktop has no terminal to
/// say it on, and returns once the window is closed. The Qt application must exist.
void showRefusal(const QString& reason);

} // namespace host
