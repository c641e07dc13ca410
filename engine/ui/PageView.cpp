#include "engine/ui/PageView.h"

#include <cmath>

namespace engine {
namespace {

/// A page turns when it is dragged by this fraction of its width, or flicked so that it soon would be.
constexpr float TURN_FRACTION = 0.25f;
constexpr float FLICK_SECONDS = 0.15f;

} // namespace

Node* PageView::getCurrentPage() const {
    return _current < getPageCount() ? getChildren()[_current].get() : nullptr;
}

void PageView::setCurrentPageIndex(int index) {
    _current = nearestPage(index);
    setScroll(restingScroll());
}

void PageView::onReleased() {
    const float drag = getScroll() + std::exchange(velocity, 0) * FLICK_SECONDS - restingScroll();
    if (std::abs(drag) < getWidth() * TURN_FRACTION)
        return;
    const int previous = std::exchange(_current, nearestPage(_current + (drag > 0 ? 1 : -1)));
    if (_current != previous && _turnListener)
        _turnListener();
}

void PageView::coast(float seconds) {
    easeTowards(restingScroll(), seconds);
}

} // namespace engine
