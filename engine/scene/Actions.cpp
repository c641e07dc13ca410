/*
 * Builds actions as functions of the total time run, not of the frame's step, so uneven frames add
 * up no error. Their result says whether to go on.
 */
#include "engine/scene/Actions.h"

#include <cmath>

namespace engine::actions {
namespace {

Action tween(float duration, std::function<void(Node&, float progress)> apply) {
    return [duration, apply = std::move(apply)](Node& node, double seconds) {
        // The cap makes the last call land exactly on 1: 0.32 s into a tween of 0.3 s still gives
        // 1.
        apply(node, std::min(1.0, seconds / duration));
        return seconds < duration;
    };
}

float easeBackOut(float progress) {
    constexpr float OVERSHOOT = 1.70158f; // a tenth of the way
    const float t = progress - 1;
    // Gives 0 at 0, about 1.09 at 0.5, a peak near 1.1 at 0.58, and 1 at 1.
    return t * t * ((OVERSHOOT + 1) * t + OVERSHOOT) + 1;
}

} // namespace

Action moveBackOut(Vec2 from, Vec2 to, float duration) {
    return tween(duration,
                 [=](Node& node, float progress) { node.setPosition(from + (to - from) * easeBackOut(progress)); });
}

Action fadeIn(float duration) {
    return tween(duration, [](Node& node, float progress) { node.setOpacity(std::lround(255 * progress)); });
}

Action spin(float degrees, float period) {
    return [=](Node& node, double seconds) {
        node.setRotation(std::fmod(seconds / period * degrees, 360));
        return true;
    };
}

} // namespace engine::actions
