#include "engine/runtime/Slices.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

Slices::Budget budget = Slices::DEFAULT_BUDGET;

} // namespace

void Slices::run(Node& owner, Step step, std::function<void()> whenDone, Share share) {
    const int budgets = share == Share::Foreground ? FOREGROUND_BUDGETS : 1;
    director().getScheduler().add(owner, Scheduler::EVERY_FRAME,
                                  [step = std::move(step), whenDone = std::move(whenDone), budgets](float) {
                                      // The work's own time is measured, not the frame's: it is what the frame waits
                                      // for.
                                      const auto start = std::chrono::steady_clock::now();
                                      do {
                                          if (!step()) {
                                              if (whenDone)
                                                  whenDone();
                                              return false;
                                          }
                                      } while (std::chrono::steady_clock::now() - start < budget * budgets);
                                      return true;
                                  });
}

void Slices::finish(const Step& step) {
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
