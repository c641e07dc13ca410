/*
 * Turns touches into a pressed state and phases for a listener. Touches that are accepted go
 * through report, which stores the state first, so that onStateChanged and then the listener see
 * the new one.
 */
#include "engine/ui/Widget.h"

namespace engine {

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    onStateChanged();
}

bool Widget::onTouchBegan(const Touch& touch) {
    if (!_enabled || !containsScenePoint(touch.position))
        return false;
    report(TouchPhase::Began, true);
    return true;
}

void Widget::onTouchMoved(const Touch& touch) {
    report(TouchPhase::Moved, containsScenePoint(touch.position));
}

void Widget::onTouchEnded(const Touch& touch) {
    // A widget disabled during the press ends it as Cancelled, even with the finger still on it.
    report(_enabled && containsScenePoint(touch.position) ? TouchPhase::Ended : TouchPhase::Cancelled, false);
}

void Widget::onTouchCancelled() {
    report(TouchPhase::Cancelled, false);
}

void Widget::report(TouchPhase phase, bool pressed) {
    _pressed = pressed;
    onStateChanged();
    if (_listener)
        _listener(this, phase);
}

} // namespace engine
