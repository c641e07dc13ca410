#include "engine/runtime/Slices.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

Slices::Budget budget = Slices::DEFAULT_BUDGET;

} // namespace

void Slices::run(Node& owner, Step step, std::function<void()> whenDone, Share share) {
    const bool foreground = share == Share::Foreground;
    director().getScheduler().add(owner, Scheduler::EVERY_FRAME,
                                  [step = std::move(step), whenDone = std::move(whenDone), foreground](float) {
                                      // The work's own time is measured, not the frame's: it is what the frame waits
                                      // for. In the foreground, a step that would likely not fit waits for the next
                                      // frame, for the budget comes close to the longest frame.
                                      const auto limit = foreground ? budget * FOREGROUND_BUDGETS : budget;
                                      const auto start = std::chrono::steady_clock::now();
                                      for (auto stepStart = start, now = start;; stepStart = now) {
                                          if (!step()) {
                                              if (whenDone)
                                                  whenDone();
                                              return false;
                                          }
                                          now = std::chrono::steady_clock::now();
                                          const auto next = foreground ? now - stepStart : Budget{};
                                          if (now - start + next >= limit)
                                              return true;
                                      }
                                  });
}

void Slices::runInOneCall(const Step& step) {
    while (step()) {
    }
}

Slices::Budget Slices::getBudget() {
    return budget;
}

void Slices::setBudget(Budget value) {
    budget = value;
}

} // namespace engine
