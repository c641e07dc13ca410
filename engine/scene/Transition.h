#pragma once

#include "engine/render/Picture.h"

#include <functional>

namespace engine {

/// How one scene gives way to the next. The default is at once.
struct Transition {
    enum class Flip { LeftOver, RightOver };

    /// Fades to the colour, and from it to the new scene.
    static Transition fade(float duration, Color through = BLACK);
    /// The new scene pushes the old one out, coming from the edge that the anchor names.
    static Transition slideIn(float duration, Vec2 edge);
    static Transition zoomFlip(float duration, Flip flip = Flip::RightOver);

    float duration = 0;
    /// Draws pictures of the two scenes on an area whose centre is the origin. `progress` runs from 0 to 1.
    std::function<void(Canvas&, const Rect& area, const Picture& from, const Picture& to, float progress)> draw;
};

} // namespace engine
