#pragma once

#include "tests/rig/AppRig.h"

/// The app's window with an empty scene in it, for trying the engine on its own. It shows x 15 to 465 and y 0 to 800.
class Stage : public testing::Test {
protected:
    Stage() {
        engine::director().replaceScene(scene);
        app.frame();
    }

    /// A button that writes down how its touches end.
    engine::Button* createButton(const std::string& name, engine::Size size = {200, 50}) {
        const auto onTouch = [this, name](engine::Widget*, engine::TouchPhase phase) {
            if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled)
                heard.push_back(name + (phase == engine::TouchPhase::Ended ? "" : " cancelled"));
        };
        return engine::Button::create({.normal = "cell_0.png", .nineSlice = true, .size = size, .onTouch = onTouch});
    }

    AppRig app;
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    std::vector<std::string> heard;
};
