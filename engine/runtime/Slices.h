#pragma once

#include <chrono>
#include <functional>

namespace engine {

class Node;

/// Long work, done a slice at a time so that no frame waits for it: the work keeps its own cursor, and each frame gives
/// it a few milliseconds. A step does a little of the work and says whether any is left.
class Slices {
public:
    using Step = std::function<bool()>;
    using Budget = std::chrono::microseconds;

    /// Whom the frames are for while the work runs.
    enum class Share {
        WithOthers, ///< The work gets its budget of each frame.
        /// Nothing else needs the frame, for a busy overlay stands over the work: it may take most of each frame.
        Foreground,
    };

    /// Calls `step` in each frame from the next one on, again and again until the frame's budget is spent, and
    /// `whenDone` once a step has said that nothing is left. It all ends with the owner, done or not.
    static void run(Node& owner, Step step, std::function<void()> whenDone = {}, Share share = Share::WithOthers);
    /// Does all of the work in this call, step after step, until one says that nothing is left.
    static void runInOneCall(const Step& step);

    /// How long the steps of one frame may take, about. With no budget, a frame takes a single step.
    static Budget getBudget();
    static void setBudget(Budget budget);
    static constexpr Budget DEFAULT_BUDGET{8000};
    /// Work in the foreground has so many budgets of a frame: about 32 ms of the 50 that a frame may last at most. It
    /// takes no step that would likely not fit, judged by the one before, so that the painting and a busy machine
    /// still fit.
    static constexpr int FOREGROUND_BUDGETS = 4;
};

} // namespace engine
