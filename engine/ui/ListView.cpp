/*
 * Moves a vertical list by wheel, by flick and from code, and draws its scroll bar. Jumps go
 * through scrollTo, which stops any coasting and clamps the target. After a drag, coast uses up
 * the velocity that the base class measured, then eases a strip that is past an end back into
 * range.
 */
#include "engine/ui/ListView.h"

#include "engine/render/Canvas.h"

#include <cmath>

namespace engine {
namespace {

constexpr float WHEEL_STEP = 64;
constexpr float FRICTION = 3;
constexpr float FRICTION_BEYOND_END = 40;
constexpr float REST_VELOCITY = 20;

constexpr Color SCROLL_BAR_COLOR{127, 143, 164, 160};
constexpr float SCROLL_BAR_RADIUS = 1.5f;
constexpr float SCROLL_BAR_INSET = 4;
constexpr float SCROLL_BAR_MIN_LENGTH = 16;

} // namespace

void ListView::scrollTo(float scroll) {
    velocity = 0;
    setScroll(clamped(scroll));
}

void ListView::scrollIntoSight(const Node& item) {
    const float top = startOf(item);
    // For an item at 500, 100 tall, in a window 400 tall, scroll 0 becomes 200, 300 stays, and 550
    // becomes 500. The outer min lets the top win when the item is taller than the window.
    scrollTo(std::min(top, std::max(getScroll(), top + item.getHeight() - getHeight())));
}

bool ListView::onWheel(Vec2, float steps) {
    scrollTo(getScroll() - steps * WHEEL_STEP);
    return true;
}

void ListView::coast(float seconds) {
    const float inRange = clamped(getScroll());
    if (std::abs(velocity) < REST_VELOCITY) {
        velocity = 0;
        easeTowards(inRange, seconds);
        return;
    }
    const float friction = getScroll() == inRange ? FRICTION : FRICTION_BEYOND_END;
    const float slower = velocity * std::exp(-friction * seconds);
    // This is the exact integral of the decaying speed, so the glide does not hang on the frame
    // rate. At 600 units a second and friction 3 it tends towards 200 units.
    setScroll(getScroll() + (velocity - slower) / friction);
    velocity = slower;
}

void ListView::drawOverChildren(Canvas& canvas) const {
    const float range = getMaxScroll() - getMinScroll();
    if (!_scrollBar || range < 1)
        return;
    const float track = getHeight() - 2 * SCROLL_BAR_INSET;
    const float length = std::max(SCROLL_BAR_MIN_LENGTH, track * getHeight() / (getHeight() + range));
    const float bottom = SCROLL_BAR_INSET + (track - length) * (getMaxScroll() - clamped(getScroll())) / range;
    const float x = getWidth() - SCROLL_BAR_INSET;
    canvas.drawSegment({x, bottom}, {x, bottom + length}, SCROLL_BAR_RADIUS, SCROLL_BAR_COLOR);
}

} // namespace engine
