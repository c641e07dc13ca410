#pragma once

#include "engine/base/Device.h"
#include "engine/runtime/Application.h"

// The events by which screens hear of the app's life.
inline constexpr const char* EVENT_BACKGROUND = "applicationDidEnterBackground";
inline constexpr const char* EVENT_FOREGROUND = "applicationWillEnterForeground";
/// The surface has another size, or the system another language: screens build themselves again.
inline constexpr const char* EVENT_SURFACE_CHANGED = "applicationOnSurfaceChanged";
inline constexpr const char* EVENT_EXIT = "applicationExit";

/// Launches the app, and turns what the platform says of its life into the events above.
class AppLifecycle : public engine::Application {
public:
    ~AppLifecycle() override;

    /// The factor by which screens multiply their sizes. It is fixed at launch.
    static float getDeviceTypeScale() { return scale; }
    static bool isTablet();

    engine::SurfaceAttributes getSurfaceAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationScreenSizeChanged(int width, int height) override;

private:
    /// The shorter side of the surface at launch, in density-independent pixels.
    static inline float dp = 320;
    static inline float scale = 1;

    bool _active = false;
    int _surfaceWidth = -1;
    int _surfaceHeight = -1;
    engine::Language _language = engine::Language::Japanese;
};
