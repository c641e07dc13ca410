/*
 * Sets up the view, picture density and screen scale at launch, shows the first scene, and
 * afterwards passes platform changes on as events through the director. The active flag, the last
 * reported surface size and the language link the callbacks: what changes in the background is
 * caught up with on return.
 */
#include "core/app/AppLifecycle.h"

#include "core/app/FirstScene.h"
#include "core/app/StartEntry.h"
#include "core/text/LocalizedString.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"

using namespace engine;

namespace {

constexpr float DESIGN_SHORT_SIDE = 480;
constexpr float DESIGN_LONG_SIDE = 800;

// The density at which one density-independent pixel is one pixel: 1080 pixels at 480 dpi make
// 360.
constexpr float BASE_DPI = 160;
constexpr float PHONE_DP = 320;
constexpr float TABLET_DP = 600;
/// The screens are laid out to need this many scaled units across.
constexpr float LAYOUT_WIDTH = 640;
constexpr float MIN_SCALE = 0.5f;

struct Density {
    const char* folder;
    float shortSide; ///< In pixels.
};

// Must stay in ascending order, as chooseDensity keeps the last entry that fits.
constexpr Density DENSITIES[] = {{"hdpi", 480}, {"xhdpi", 720}, {"xxhdpi", 1080}, {"xxxhdpi", 1440}};

float shortSide(Size size) {
    return std::min(size.width, size.height);
}

void chooseDesignSize(View& view) {
    const Size frame = view.getFrameSize();
    view.setDesignSize(frame.width < frame.height ? Size{DESIGN_SHORT_SIDE, DESIGN_LONG_SIDE}
                                                  : Size{DESIGN_LONG_SIDE, DESIGN_SHORT_SIDE});
}

// A shorter side of 800 passes 480 and 720 but not 1080, so it takes xhdpi and a content scale of
// 720 / 480 = 1.5. Below 480, hdpi remains.
void chooseDensity(Size frame) {
    Density chosen = DENSITIES[0];
    for (const Density& density : DENSITIES) {
        if (shortSide(frame) >= density.shortSide)
            chosen = density;
    }
    Picture::setContentScale(chosen.shortSide / DESIGN_SHORT_SIDE);
    Files::setSearchPaths({chosen.folder});
}

void dispatch(const char* event) {
    director().getEvents().dispatch(event);
}

} // namespace

void startAmpello() {
    log("main: %s", __func__);
    Application::install(std::make_unique<AppLifecycle>());
}

AppLifecycle::~AppLifecycle() {
    dispatch(EVENT_EXIT);
}

bool AppLifecycle::isTablet() {
    return dp >= TABLET_DP;
}

SurfaceAttributes AppLifecycle::getSurfaceAttributes() const {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8, .multisampling = 0};
}

bool AppLifecycle::applicationDidFinishLaunching() {
    if (!director().getView())
        director().setView(View("ZAN-BT"));
    director().setAnimationInterval(1 / 60.0f);

    View& view = *director().getView();
    chooseDesignSize(view);
    chooseDensity(view.getFrameSize());
    dp = shortSide(view.getFrameSize()) / (Device::getDPI() / BASE_DPI);
    // The smaller ratio wins, but never below the minimum. With 360 dp and a visible short side of
    // 480, 0.89 and 0.75 give 0.75; with 800 dp, 0.4 is raised to 0.5.
    scale = std::max(MIN_SCALE, std::min(PHONE_DP / dp, shortSide(view.getVisibleRect().size) / LAYOUT_WIDTH));

    _language = Device::getLanguage();
    btframework::LocalizedString::init();
    director().replaceScene(createFirstScene());
    _active = true;
    return true;
}

void AppLifecycle::applicationScreenSizeChanged(int width, int height) {
    // Also turns away the initial -1, when the app returns before any size was reported.
    if (width < 1 || height < 1)
        return;
    // Stored even while inactive, so that the return to the foreground can apply it.
    _surfaceWidth = width;
    _surfaceHeight = height;

    View* view = director().getView();
    const Size frame{float(width), float(height)};
    if (!_active || !view || view->getFrameSize() == frame)
        return;
    view->setFrameSize(frame);
    // Only the design size follows a new shape; density and scale stay as launch set them.
    chooseDesignSize(*view);
    dispatch(EVENT_SURFACE_CHANGED);
}

void AppLifecycle::applicationDidEnterBackground() {
    director().stopAnimation();
    _active = false;
    dispatch(EVENT_BACKGROUND);
}

void AppLifecycle::applicationWillEnterForeground() {
    director().startAnimation();
    _active = true;
    // Needs the active flag set first, or it would only store the size again.
    applicationScreenSizeChanged(_surfaceWidth, _surfaceHeight);
    dispatch(EVENT_FOREGROUND);
    if (Device::getLanguage() != _language) {
        dispatch(EVENT_SURFACE_CHANGED);
        // Remembered so that the next return does not report the same change again.
        _language = Device::getLanguage();
    }
}
