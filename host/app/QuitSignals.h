#pragma once

namespace host {

/// From now on SIGINT and SIGTERM end the event loop, as closing the window does.
void quitOnSignals();

} // namespace host
