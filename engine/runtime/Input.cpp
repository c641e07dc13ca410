/*
 * A touch is offered to the layers from front to back, and the node that takes it becomes the
 * holder and hears the rest. At the start and before each move, the holder's ancestors may take
 * the touch over. If the holder stops running, input is shut off or another layer comes to the
 * front, the touch is cancelled instead of going on.
 */
#include "engine/runtime/Input.h"

#include "engine/runtime/Director.h"
#include "engine/ui/EditBox.h"

namespace engine {
namespace {

using Taker = std::function<bool(Node&)>;

/// Offers something at a point to a tree, front to back, and gives the node that took it.
Node* offer(Node& node, Vec2 point, const Taker& takes) {
    if (!node.isVisible() || (node.clipsChildren() && !node.containsScenePoint(point)))
        return nullptr;
    const auto children = node.getChildrenInSight();
    for (size_t i = children.size(); i-- > 0;) {
        // Overlays are skipped because `offerToScene` offers to them as layers of their own.
        if (Node* taker = children[i]->isOverlay() ? nullptr : offer(*children[i], point, takes))
            return taker;
    }
    return takes(node) ? &node : nullptr;
}

Node* offerToScene(Vec2 point, const Taker& takes) {
    if (!director().acceptsInput())
        return nullptr;
    EditBox::endAnyEditing();
    const std::vector<Node*> layers = director().getLayers();
    for (size_t i = layers.size(); i-- > 0;) {
        if (Node* taker = offer(*layers[i], point, takes))
            return taker;
    }
    return nullptr;
}

Node* frontLayer() {
    const std::vector<Node*> layers = director().getLayers();
    return layers.empty() ? nullptr : layers.back();
}

} // namespace

void Input::touchBegan(Vec2 position) {
    cancelTouch();
    _touch = {position, position};
    // Noted before the offer, so that an overlay opened by `onTouchBegan` itself already counts as
    // covering the holder.
    _frontAtStart = frontLayer();
    _holder = offerToScene(position, [this](Node& node) { return node.onTouchBegan(_touch); });
    if (holderIsLive())
        offerToAncestors();
}

void Input::touchMoved(Vec2 position) {
    _touch.position = position;
    if (!holderIsLive())
        return cancelTouch();
    offerToAncestors();
    _holder->onTouchMoved(_touch);
}

void Input::touchEnded(Vec2 position) {
    _touch.position = position;
    // The holder is cleared before the call, so a `cancelTouch` from inside it, or the one below,
    // does not also report a cancel.
    if (holderIsLive())
        std::exchange(_holder, nullptr)->onTouchEnded(_touch);
    cancelTouch();
}

void Input::cancelTouch() {
    _frontAtStart = nullptr;
    if (const Ptr<Node> holder = std::exchange(_holder, nullptr); holder && holder->isRunning())
        holder->onTouchCancelled();
}

void Input::wheel(Vec2 position, float steps) {
    offerToScene(position, [&](Node& node) { return node.onWheel(position, steps); });
}

void Input::offerToAncestors() {
    // The overlay test comes before the step to the parent: an overlay may be asked, but nothing
    // above it is.
    for (Node* node = _holder; !node->isOverlay() && (node = node->getParent());) {
        if (node->interceptsTouch(_touch)) {
            // The old holder hears of the cancel before the new one hears of a beginning, and the
            // nearest willing ancestor wins.
            std::exchange(_holder, node)->onTouchCancelled();
            node->onTouchBegan(_touch);
            return;
        }
    }
}

bool Input::holderIsLive() const {
    return _holder && _holder->isRunning() && director().acceptsInput() && frontLayer() == _frontAtStart;
}

} // namespace engine
