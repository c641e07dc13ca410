/*
 * Sets the style and length of the changes of screen, and ties a surface change to `rebuild`. The
 * two flips turn opposite ways, so going back mirrors going forward.
 */
#include "screens/common/Screen.h"

using namespace engine;

namespace btframework {

Transition slideFrom(Vec2 edge) {
    return Transition::slideIn(0.1f, edge);
}

Transition flipForward() {
    return Transition::zoomFlip(0.2f, Transition::Flip::RightOver);
}

Transition flipBack() {
    return Transition::zoomFlip(0.2f, Transition::Flip::LeftOver);
}

Transition fadeThrough(Color color) {
    return Transition::fade(0.5f, color);
}

void Screen::handlingRotate() {
    listen(EVENT_SURFACE_CHANGED, [this] { rebuild(); });
}

void Screen::unhandlingRotate() {
    // The call names only the event, not this screen's own listener.
    director().getEvents().removeListeners(EVENT_SURFACE_CHANGED);
}

bool Screen::show(Scene* next, Transition transition) {
    return director().replaceScene(next, std::move(transition));
}

} // namespace btframework
