/*
 * Keeps the listeners in the order they were added and calls those of an event in that order.
 * Owners are plain pointers, so a node must be removed here before it is gone, which
 * `Director::forget` does.
 */
#include "engine/runtime/Events.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void Events::add(Node& owner, const std::string& event, std::function<void()> callback) {
    _listeners.push_back(std::make_shared<Listener>(Listener{&owner, event, std::move(callback)}));
}

void Events::remove(const Node& owner) {
    std::erase_if(_listeners, [&](const auto& listener) { return listener->owner == &owner; });
}

void Events::removeTree(const Node& root) {
    std::erase_if(_listeners, [&](const auto& listener) {
        const Node* node = listener->owner;
        while (node && node != &root)
            node = node->getParent();
        return node != nullptr;
    });
}

void Events::removeListeners(const std::string& event) {
    std::erase_if(_listeners, [&](const auto& listener) { return listener->event == event; });
}

void Events::dispatch(const std::string& event) {
    // The copy keeps the loop and the running callback whole while listeners come and go; the
    // search skips those removed meanwhile.
    for (const auto& listener : std::vector(_listeners)) {
        if (listener->event != event || std::ranges::find(_listeners, listener) == _listeners.end())
            continue;
        // The callback may let go of its own node.
        const Ptr<Node> keepAlive = listener->owner;
        listener->callback();
    }
}

} // namespace engine
