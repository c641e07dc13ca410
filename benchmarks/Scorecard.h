#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

// Figures beside their targets. A measurement is declared at namespace scope, and its rows go into the table that is
// printed at the end of the run:
//
//     const Measurement SORT("Sort", [](Scorecard& card) {
//         card.atMostTimes(1.5, {"sort a day", secondsFor(ourSort)}, {"the standard sort", secondsFor(plainSort)});
//     });

struct Figure {
    std::string name;
    double value;
    const char* unit = "s"; ///< Seconds are printed in the unit that suits them.
};

class Scorecard {
public:
    explicit Scorecard(std::FILE* rows) : _rows(rows) {}

    void atMostTimes(double factor, const Figure& work, const Figure& reference);
    void timesFaster(double factor, const Figure& work, const Figure& reference);
    /// Against a fixed limit, in the figure's unit.
    void atMost(double limit, const Figure& work);
    /// The same, beside what the work would be without what is measured.
    void atMost(double limit, const Figure& work, const Figure& reference);

private:
    void add(const Figure& work, const std::string& reference, const std::string& ratio, const std::string& target,
             bool met);

    std::FILE* _rows;
};

/// Registers a benchmark. Each runs in a process of its own, so it finds the app's process-wide state untouched and may
/// start a Qt application.
struct Measurement {
    Measurement(const char* name, std::function<void(Scorecard&)> measure);
};

double secondsFor(const std::function<void()>& work);

/// The lowest result of each of two timings. They take turns, so that a busy machine slows both alike.
std::pair<double, double> bestOf(int rounds, const std::function<double()>& work,
                                 const std::function<double()>& reference);

/// Fails the measurement unless its work was really done.
void require(bool condition, const char* what);

/// Prints the table. False when a measurement failed; a missed target is for the reader to judge.
bool printScorecard();
