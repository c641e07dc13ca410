#pragma once

#include "simulator/Load.h"
#include "simulator/Settings.h"
#include "simulator/Statistics.h"
#include "simulator/Value.h"

#include <array>

namespace simulator {

/// What a reading is taken from.
struct Conditions {
    Function function;
    const Settings& settings;
    const HeldValues& held;
    Load load;
};

/// Active power in kW and apparent power in kVA, and what follows from the two.
struct Power {
    double reactive() const;
    double factor() const;
    double angleInDegrees() const;

    double active = 0;
    double apparent = 0;
};

/// A run of readings under one function, each as the fields of a meter line from the function on. It carries what one
/// reading leaves to the next: the statistics, and the steps of an unbalanced measurement.
class Measurement {
public:
    /// Function, mode word and, for power, the wiring: all that a "START" or "END" line tells.
    static std::string heading(Function function, const Settings& settings);

    std::string nextReading(const Conditions& now);

private:
    std::string level(const Conditions& now);
    std::string harmonics(const Conditions& now);
    std::string balancedPower(const Conditions& now);
    std::string unbalancedPower(const Conditions& now);
    std::string unbalancedStep(const Conditions& now, int step);
    std::string unbalancedResult(const Conditions& now) const;

    std::string fields(const Conditions& now, Quantity quantity, const std::vector<double>& measured, const char* unit);

    std::map<Item, Statistics> _statistics;
    double _highestPeak = 0;
    int _readingsIntoRound = 0;
    std::array<Power, 3> _steps;
};

} // namespace simulator
