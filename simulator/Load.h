#pragma once

#include "simulator/Signal.h"

namespace simulator {

/// What the meter is clamped to, at one moment: a 230/400 V feeder with motors and rectifiers on it. It drifts, and
/// depends on nothing but the time.
class Load {
public:
    explicit Load(double seconds) : _seconds(seconds) {}

    double frequency(double nominal) const;
    /// Phases are numbered 1 to 3. A voltage is that against neutral.
    Signal voltage(int phase) const;
    Signal current(int phase) const;

private:
    double _seconds;
};

} // namespace simulator
