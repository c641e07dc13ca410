#pragma once

#include <memory>

namespace engine {

/// The bits to a pixel that an app asks of its drawing surface.
struct SurfaceAttributes {
    int red, green, blue, alpha, depth, stencil, multisampling;
};

/// What an app implements to be told of its life by the host.
class Application {
public:
    /// Hands the process its application. The one before it is deleted, and the scenes go with it.
    static void install(std::unique_ptr<Application> application);
    static Application* getInstance();

    virtual ~Application();

    virtual SurfaceAttributes getSurfaceAttributes() const = 0;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    /// In pixels.
    virtual void applicationScreenSizeChanged(int width, int height) = 0;
};

} // namespace engine
