#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

/// Named events. A listener may add or remove any listener; one that is added during an event does not hear it.
class Events {
public:
    void add(Node& owner, const std::string& event, std::function<void()> callback);
    void remove(const Node& owner);
    /// Removes the listeners of the node and of everything in it.
    void removeTree(const Node& root);
    /// Removes the event's listeners, whoever they belong to.
    void removeListeners(const std::string& event);
    void dispatch(const std::string& event);

private:
    struct Listener {
        Node* owner;
        std::string event;
        std::function<void()> callback;
    };

    std::vector<std::shared_ptr<Listener>> _listeners;
};

} // namespace engine
