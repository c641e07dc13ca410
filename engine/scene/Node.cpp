/*
 * Keeps the scene tree, places nodes in it and paints them. A parent holds its children in
 * z-order, and a child has only a plain pointer back. Running spreads downwards through enter when
 * a node joins a running tree, and ends through retire when it is removed. Callbacks, listeners,
 * overlays and repaints are registered with the director under the node, so they must be dropped
 * before the node goes.
 */
#include "engine/scene/Node.h"

#include "engine/render/Canvas.h"
#include "engine/runtime/Director.h"

#include <algorithm>

namespace engine {
namespace {

template <class Predicate>
Node* findNode(const std::vector<Ptr<Node>>& nodes, Predicate matches) {
    const auto found = std::ranges::find_if(nodes, matches);
    return found == nodes.end() ? nullptr : found->get();
}

} // namespace

Node* Node::create(Size size) {
    return makeNode<Node>(size);
}

Scene* Scene::create() {
    return makeNode<Scene>();
}

Node::~Node() {
    director().forget(*this);
    // Others may still hold a child, which must not keep a pointer to a dead parent.
    for (Node* child : _children)
        child->_parent = nullptr;
}

void Node::adopt(Node* child) {
    if (!child)
        return;
    // The list stays sorted by z-order. With children at 0, 0 and 1, a new one at 0 goes to index
    // 2, after its equals.
    const auto above =
        std::ranges::upper_bound(_children, child->_zOrder, {}, [](Node* node) { return node->_zOrder; });
    insertChild(child, above - _children.begin());
}

void Node::insertChild(Node* child, size_t index) {
    _children.insert(_children.begin() + index, child);
    child->_parent = this;
    // Under a parent that is not running, the child waits for the parent's own enter. The repaint
    // follows enter because invalidate ignores a node that is not running.
    if (_running) {
        child->enter();
        child->invalidate();
    }
}

void Node::removeFromParent() {
    if (!_parent)
        return;
    // The caller may be a callback of this very node, so it lives to the end of the frame.
    retain();
    autorelease();
    // The order matters: invalidate needs the node still running and its parent still set, and
    // retire clears the running mark.
    invalidate();
    retire();
    std::erase(std::exchange(_parent, nullptr)->_children, this);
}

void Node::removeAllChildren() {
    // Each removal erases the last entry from this same list, so the loop ends without holding an
    // iterator.
    while (!_children.empty())
        _children.back()->removeFromParent();
}

void Node::enter() {
    _running = true;
    if (_overlay)
        director().addOverlay(*this);
    for (Node* child : _children)
        child->enter();
}

void Node::retire() {
    for (Node* child : _children)
        child->retire();
    // Children have stopped by now. onExit is called only if the node was running, but the
    // director forgets it either way, since listeners can be added before that.
    if (std::exchange(_running, false))
        onExit();
    director().forget(*this);
}

Node* Node::getChildByTag(int tag) const {
    return findNode(_children, [tag](Node* child) { return child->_tag == tag; });
}

Node* Node::getChildByName(const std::string& name) const {
    return findNode(_children, [&](Node* child) { return child->_name == name; });
}

void Node::place(Vec2 position, Vec2 anchor) {
    change(_anchor, anchor);
    setPosition(position);
}

Affine Node::getTransformToParent() const {
    // Applied from right to left: anchor to the origin, scale, turn, move. For a 100 by 50 node
    // centred at (200, 100) with scale 2, the corner (0, 0) goes to (-50, -25), then (-100, -50),
    // then (100, 50).
    return Affine::translation(_position) * Affine::clockwise(_rotation) * Affine::scaling(_scale, _scale) *
           Affine::translation(_size.at(_anchor) * -1);
}

Affine Node::getTransformToScene() const {
    // An overlay stops the climb here, so its ancestors' positions, scales and scrolling do not
    // move it.
    if (!_parent || _overlay)
        return getTransformToParent();
    return _parent->getTransformToScene() * Affine::translation(_parent->getChildOffset()) * getTransformToParent();
}

bool Node::containsScenePoint(Vec2 point) const {
    return getBounds().contains(getTransformToScene().inverted().map(point));
}

bool Node::isShown() const {
    return _running && _visible && (!_parent || _parent->isShown());
}

void Node::invalidate() const {
    if (!isShown())
        return;
    if (!_children.empty() && !clipsChildren()) {
        director().invalidateAll(); // Children can lie anywhere.
        return;
    }
    director().invalidate(getBoundsInScene());
}

void Node::schedule(float interval, std::function<void(float)> callback) {
    director().getScheduler().add(*this, interval, [callback = std::move(callback)](float seconds) {
        callback(seconds);
        return true;
    });
}

void Node::scheduleUpdate(std::function<void(float)> callback) {
    schedule(Scheduler::EVERY_FRAME, std::move(callback));
}

void Node::scheduleOnce(std::function<void()> callback) {
    // The action is finished at its first step, but runAction ignores the result of its immediate
    // call, so the callback waits for the scheduler.
    runAction([](Node&, double) { return false; }, std::move(callback));
}

void Node::unscheduleAllCallbacks() {
    director().getScheduler().remove(*this);
}

void Node::runAction(Action action, std::function<void()> whenDone) {
    // Shows the starting state at once, without waiting a frame for it.
    action(*this, 0);
    auto step = [this, action = std::move(action), whenDone = std::move(whenDone), age = 0.0](float seconds) mutable {
        age += seconds;
        if (action(*this, age))
            return true;
        if (whenDone)
            whenDone();
        return false;
    };
    director().getScheduler().add(*this, Scheduler::EVERY_FRAME, std::move(step));
}

void Node::listen(const std::string& event, std::function<void()> listener) {
    director().getEvents().add(*this, event, std::move(listener));
}

void Node::visit(Canvas& canvas) const {
    if (!_visible)
        return;
    const Canvas::Scope scope(canvas);
    canvas.transform(getTransformToParent());
    if (_opacity != 255)
        canvas.fade(_opacity / 255.0f);
    if (clipsChildren())
        canvas.clip(getBounds());
    draw(canvas);

    // Only the children scroll. The shift is taken back below, so that what is drawn over them
    // stays fixed to the node's box.
    canvas.transform(Affine::translation(getChildOffset()));
    for (const Node* child : getChildrenInSight()) {
        if (!child->_overlay)
            child->visit(canvas);
    }
    canvas.transform(Affine::translation(getChildOffset() * -1));
    drawOverChildren(canvas);
}

} // namespace engine
