#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

/// The timed callbacks of all nodes, run in the order in which they were added. A callback may add or remove any.
class Scheduler {
public:
    /// Says whether it wants to be called again.
    using Callback = std::function<bool(float seconds)>;

    static constexpr float EVERY_FRAME = 0;

    void add(Node& owner, float interval, Callback callback);
    void remove(const Node& owner);
    /// Runs what is due, for as long as `carryOn` holds.
    void advance(double seconds, const std::function<bool()>& carryOn);

private:
    struct Timer {
        Node* owner; ///< Null once removed.
        float interval;
        Callback callback;
        double elapsed = 0;
    };

    std::vector<std::shared_ptr<Timer>> _timers;
};

} // namespace engine
