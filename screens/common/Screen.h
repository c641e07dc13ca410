#pragma once

#include "screens/common/Theme.h"

namespace btframework {

/// How often screens poll the link, the scan and the database, in seconds.
inline constexpr float POLL_INTERVAL = 0.1f;

// The changes of screen.
engine::Transition slideFrom(engine::Vec2 edge);
engine::Transition flipForward();
engine::Transition flipBack();
engine::Transition fadeThrough(engine::Color color);

/// A scene that builds itself anew when the surface or the language changes.
class Screen : public engine::Scene {
public:
    /// From now on a surface change calls `rebuild`, until the screen is replaced.
    void handlingRotate();
    void unhandlingRotate();

protected:
    /// Replaces the screen by a new one that shows the same.
    virtual void rebuild() = 0;

    /// False when there is no next screen: this one then carries on as it was.
    static bool show(engine::Scene* next, engine::Transition transition = {});
};

} // namespace btframework
