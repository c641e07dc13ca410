/*
 * Launches the app on made-up screens and checks what it chooses and announces. launch() sets the
 * density and the view first, because the launch reads both to pick the picture folder and the
 * scale. The second test sends the app to the background and back and compares the order of the
 * events heard.
 */
#include "core/app/AppLifecycle.h"
#include "core/app/StartEntry.h"
#include "engine/base/Files.h"
#include "engine/runtime/Director.h"
#include "tests/rig/Sandbox.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Lifecycle : public testing::Test {
protected:
    // The body of a destructor runs before the members go, so the application is taken down while
    // the sandbox still exists.
    ~Lifecycle() override { Application::install(nullptr); }

    Application& launch(Size frame, int dpi) {
        startAmpello();
        Device::setDPI(dpi);
        director().setView(View("test", frame));
        EXPECT_TRUE(Application::getInstance()->applicationDidFinishLaunching());
        return *Application::getInstance();
    }

    Sandbox sandbox;
};

} // namespace

TEST_F(Lifecycle, LaunchChoosesThePicturesAndTheScale) {
    struct Case {
        Size frame;
        int dpi;
        const char* folder;
        float scale;
        bool isTablet;
    };
    // The shorter side counts: 1280 x 720 still gets xhdpi, and 719 at the same density falls to
    // hdpi. At 320 dpi a side of 720 is a phone and one of 1200 a tablet.
    const Case cases[] = {{{1080, 1920}, 480, "/xxhdpi/", 0.703125f, false},
                          {{1280, 720}, 320, "/xhdpi/", 0.703125f, false},
                          {{719, 1000}, 320, "/hdpi/", 0.75f, false},
                          {{1200, 1920}, 320, "/xxhdpi/", 0.53333f, true},
                          {{1440, 2560}, 240, "/xxxhdpi/", 0.5f, true}};
    for (const Case& expected : cases) {
        launch(expected.frame, expected.dpi);
        EXPECT_THAT(Files::findResource("back_0.png"), testing::HasSubstr(expected.folder));
        // A picture reports the same size whichever folder it came from, so layouts need not know
        // the density.
        EXPECT_EQ(Picture::load("back_0.png").getSize(), (Size{48, 48})) << expected.folder;
        EXPECT_NEAR(AppLifecycle::getDeviceTypeScale(), expected.scale, 1e-5) << expected.folder;
        EXPECT_EQ(AppLifecycle::isTablet(), expected.isTablet) << expected.folder;
    }
}

TEST_F(Lifecycle, WhatChangedInTheBackgroundIsAnnouncedOnReturn) {
    Application& app = launch({540, 960}, 240);
    std::vector<std::string> heard;
    const Ptr<Node> listener = Node::create();
    // The name is captured by value since the loop variable changes, and the list by reference, so
    // it has to outlive the listener.
    for (const char* event : {EVENT_BACKGROUND, EVENT_FOREGROUND, EVENT_SURFACE_CHANGED, EVENT_EXIT})
        listener->listen(event, [&heard, event] { heard.emplace_back(event); });
    // Returns a copy of the list, so each expectation sees one trip to the background and nothing
    // from the trip before.
    const auto away = [&](const std::function<void()>& meanwhile) {
        heard.clear();
        app.applicationDidEnterBackground();
        meanwhile();
        app.applicationWillEnterForeground();
        return heard;
    };

    // Neither the size it already has nor one with a side of 0 is a change worth an event.
    app.applicationScreenSizeChanged(540, 960);
    app.applicationScreenSizeChanged(0, 500);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(away([] {}), ElementsAre(EVENT_BACKGROUND, EVENT_FOREGROUND));
    // A new size is heard before EVENT_FOREGROUND, but a new language after it. The turned screen
    // also turns the design size to 800 x 480.
    EXPECT_THAT(away([&] { app.applicationScreenSizeChanged(960, 540); }),
                ElementsAre(EVENT_BACKGROUND, EVENT_SURFACE_CHANGED, EVENT_FOREGROUND));
    EXPECT_EQ(director().getDesignSize(), (Size{800, 480}));
    EXPECT_THAT(away([] { Device::setLanguageCode("ja"); }),
                ElementsAre(EVENT_BACKGROUND, EVENT_FOREGROUND, EVENT_SURFACE_CHANGED));

    Application::install(nullptr);
    EXPECT_EQ(heard.back(), EVENT_EXIT);
}
