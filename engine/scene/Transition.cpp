/*
 * Builds the transitions between two scenes as functions that paint one moment of the change from
 * pictures of both. They keep no state: the progress alone sets what is seen, and an area centred
 * on the origin lets them shift and turn it simply.
 */
#include "engine/scene/Transition.h"

#include "engine/render/Canvas.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

void drawScene(Canvas& canvas, const Picture& scene, const Rect& area) {
    canvas.drawPicture(scene, scene.getBounds(), area);
}

} // namespace

Transition Transition::fade(float duration, Color through) {
    return {duration, [=](Canvas& canvas, const Rect& area, const Picture& from, const Picture& to, float progress) {
                drawScene(canvas, progress < 0.5f ? from : to, area);
                // The cover is half opaque at progress 0.25 and full at 0.5, which hides the
                // switch of scenes.
                canvas.fade(1 - std::abs(2 * progress - 1));
                canvas.fill(area, through);
            }};
}

Transition Transition::slideIn(float duration, Vec2 edge) {
    return {duration, [=](Canvas& canvas, const Rect& area, const Picture& from, const Picture& to, float progress) {
                // From the centre to the edge is half the area, so twice that is a full width or
                // height.
                const Vec2 outside = area.at(edge) * 2;
                // Starts fast and slows down: at progress 0.25 the scenes are already halfway.
                const float eased = std::sqrt(progress);
                drawScene(canvas, from, {area.origin - outside * eased, area.size});
                drawScene(canvas, to, {area.origin + outside * (1 - eased), area.size});
            }};
}

Transition Transition::zoomFlip(float duration, Flip flip) {
    return {duration, [=](Canvas& canvas, const Rect& area, const Picture& from, const Picture& to, float progress) {
                // A card that turns over about a slanted axis, farthest away when it is edge-on.
                const float angle = progress * std::numbers::pi_v<float>;
                const float slant = flip == Flip::LeftOver ? 45 : -45;
                const float zoom = 1 - std::sin(angle) / 2;
                // Turns the slanted axis upright, squeezes the width and turns back. Halfway the
                // width is 0, so the switch of scenes is unseen.
                canvas.transform(Affine::clockwise(slant) * Affine::scaling(zoom * std::abs(std::cos(angle)), zoom) *
                                 Affine::clockwise(-slant));
                drawScene(canvas, progress < 0.5f ? from : to, area);
            }};
}

} // namespace engine
