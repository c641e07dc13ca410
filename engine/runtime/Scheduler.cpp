#include "engine/runtime/Scheduler.h"

#include "engine/scene/Node.h"

namespace engine {
namespace {

/// Six frames of 1/60 s are 0.1 s, whatever rounding says.
constexpr double SLACK = 1e-4;

} // namespace

void Scheduler::add(Node& owner, float interval, Callback callback) {
    _timers.push_back(std::make_shared<Timer>(Timer{&owner, interval, std::move(callback)}));
}

void Scheduler::remove(const Node& owner) {
    for (const auto& timer : _timers) {
        if (timer->owner == &owner)
            timer->owner = nullptr;
    }
}

void Scheduler::advance(double seconds, const std::function<bool()>& carryOn) {
    for (const auto& timer : std::vector(_timers)) {
        const auto isLive = [&] { return timer->owner && timer->owner->isRunning() && carryOn(); };
        const auto call = [&](float elapsed) {
            if (!timer->callback(elapsed))
                timer->owner = nullptr;
        };
        if (!isLive())
            continue;
        if (timer->interval == EVERY_FRAME) {
            call(seconds);
            continue;
        }
        for (timer->elapsed += seconds; timer->elapsed + SLACK >= timer->interval && isLive();) {
            timer->elapsed -= timer->interval;
            call(timer->interval);
        }
    }
    // What a callback has captured may own nodes, whose end comes back to `remove`: let go only once the list is whole.
    const auto all = _timers;
    std::erase_if(_timers, [](const auto& timer) { return !timer->owner; });
}

} // namespace engine
