#pragma once

/// Gives the engine its application. The host calls it once, before anything else of the app.
void startAmpello();
