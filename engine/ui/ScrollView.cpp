/*
 * Scrolls a strip of items by finger, with the window's place on it held in _scroll. A touch
 * records where the strip was, its moves set the scroll from there, and update measures the speed
 * frame by frame; once the touch ends, update calls the derived class's coast instead. Items are
 * kept in strip order between _start and _end, which the binary search for those in sight relies
 * on.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

namespace engine {
namespace {

/// A finger that has moved this far is dragging, not pressing.
constexpr float DRAG_THRESHOLD = 8;
/// A touch on a strip that moves faster than this stops it, and presses nothing.
constexpr float CATCH_VELOCITY = 120;
/// Beyond its ends the strip follows the finger by this fraction.
constexpr float OVERDRAG = 0.4f;
constexpr float SPRING_RATE = 16;
constexpr float VELOCITY_SMOOTHING_RATE = 25;

} // namespace

ScrollView::ScrollView(Axis axis, Size size) : Node(size), _axis(axis) {
    scheduleUpdate([this](float seconds) { update(seconds); });
}

float ScrollView::lengthOf(const Node& node) const {
    return _axis == Axis::Vertical ? node.getHeight() : node.getWidth();
}

float ScrollView::startOf(const Node& item) const {
    return _axis == Axis::Vertical ? -item.getPosition().y : item.getPosition().x;
}

void ScrollView::placeItem(Node& item, float start) {
    item.place(_axis == Axis::Vertical ? Vec2{0, -start} : Vec2{start, 0}, Anchor::TopLeft);
}

Vec2 ScrollView::getChildOffset() const {
    return _axis == Axis::Vertical ? Vec2{0, getHeight() + _scroll} : Vec2{-_scroll, getHeight()};
}

void ScrollView::pushBackItem(Node* item) {
    placeItem(*item, _end);
    _end += lengthOf(*item);
    insertChild(item, getChildren().size());
}

void ScrollView::pushFrontItem(Node* item) {
    // Asked before _start moves. The new item goes in front of the old start, at a negative place
    // if need be, so the others keep theirs.
    const bool atStart = _scroll <= _start;
    _start -= lengthOf(*item);
    placeItem(*item, _start);
    insertChild(item, 0);
    if (atStart)
        setScroll(_start);
}

void ScrollView::removeAllItems() {
    removeAllChildren();
    _start = _end = velocity = 0;
    setScroll(0);
}

std::span<const Ptr<Node>> ScrollView::getChildrenInSight() const {
    const auto& items = getChildren();
    // An item that merely touches an edge is out: with items 100 long, scroll 100 and a window of
    // 200, those starting at 100 and 200 are in sight.
    const auto first =
        std::ranges::partition_point(items, [this](Node* item) { return startOf(*item) + lengthOf(*item) <= _scroll; });
    const auto last = std::partition_point(first, items.end(),
                                           [this](Node* item) { return startOf(*item) < _scroll + lengthOf(*this); });
    return {first, last};
}

float ScrollView::dragOf(const Touch& touch) const {
    // Both points go through the same inverse, so shifts cancel out and a scaled view still keeps
    // up with the finger.
    const Affine toLocal = getTransformToScene().inverted();
    const Vec2 drag = toLocal.map(touch.position) - toLocal.map(touch.start);
    return _axis == Axis::Vertical ? drag.y : -drag.x;
}

bool ScrollView::interceptsTouch(const Touch& touch) {
    return std::abs(dragOf(touch)) > DRAG_THRESHOLD || std::abs(velocity) > CATCH_VELOCITY;
}

bool ScrollView::onTouchBegan(const Touch&) {
    _scrollAtTouch = _scrollAtLastFrame = _scroll;
    velocity = 0;
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    const float wanted = _scrollAtTouch.value_or(_scroll) + dragOf(touch);
    // With the end at 100 and the finger asking for 150, the scroll becomes 120.
    setScroll(std::lerp(clamped(wanted), wanted, OVERDRAG));
}

void ScrollView::onTouchEnded(const Touch&) {
    onTouchCancelled();
}

void ScrollView::onTouchCancelled() {
    _scrollAtTouch.reset();
    onReleased();
}

void ScrollView::easeTowards(float scroll, float seconds) {
    // The share of the gap that is left depends on the time passed, not on the number of frames:
    // about 77% after 1/60 second. The last half unit is jumped, since the curve alone only
    // approaches its target.
    const float next = std::lerp(scroll, _scroll, std::exp(-SPRING_RATE * seconds));
    setScroll(std::abs(next - scroll) < 0.5f ? scroll : next);
}

void ScrollView::update(float seconds) {
    // While a finger holds the strip, about a third of the newly measured speed is blended in at
    // 60 frames a second, so one uneven frame does not decide the flick. A frame of zero seconds
    // is left out, as it would divide by zero.
    if (!_scrollAtTouch)
        coast(seconds);
    else if (seconds > 0)
        velocity =
            std::lerp((_scroll - _scrollAtLastFrame) / seconds, velocity, std::exp(-VELOCITY_SMOOTHING_RATE * seconds));
    _scrollAtLastFrame = _scroll;
}

} // namespace engine
