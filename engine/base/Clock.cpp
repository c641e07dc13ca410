#include "engine/base/Clock.h"

namespace engine {
namespace {

std::function<Clock::Time()> timeSource;

} // namespace

Clock::Time Clock::now() {
    return timeSource ? timeSource() : std::chrono::system_clock::now();
}

std::tm Clock::localTime() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now());
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

void Clock::setSource(std::function<Time()> source) {
    timeSource = std::move(source);
}

} // namespace engine
