#pragma once

#include <chrono>
#include <ctime>
#include <functional>

namespace engine {

/// The wall clock. Everything reads the time here, so that a test can hand in its own.
class Clock {
public:
    using Time = std::chrono::system_clock::time_point;

    static Time now();
    /// The date and time now, in the local time zone.
    static std::tm localTime();
    /// An empty source gives the system's clock back.
    static void setSource(std::function<Time()> source);
};

} // namespace engine
