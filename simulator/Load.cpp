#include "simulator/Load.h"

#include <numbers>

namespace simulator {
namespace {

using std::numbers::pi;

struct Phase {
    double volts;
    double amperes;
    double angle;
    double lag; ///< Of the current behind the voltage.
};

constexpr Phase PHASES[] = {
    {230.4, 18.2, 0, 0.42},
    {228.7, 14.6, -2 * pi / 3, 0.51},
    {231.5, 21.3, 2 * pi / 3, 0.36},
};

/// A swing of so much to either side, with a period in seconds.
struct Drift {
    double swing;
    double period;
};

constexpr Drift FREQUENCY_DRIFT = {0.001, 31};
constexpr Drift VOLTAGE_DRIFT = {0.008, 53};
constexpr Drift CURRENT_DRIFT = {0.12, 41};
constexpr Drift LAG_DRIFT = {0.15, 67};
constexpr Drift HARMONIC_DRIFT = {0.15, 23};

// How strong the odd harmonics are against those of a square wave. The even ones are only a trace of that.
constexpr double VOLTAGE_DISTORTION = 0.05;
constexpr double CURRENT_DISTORTION = 0.55;
constexpr double EVEN_SHARE = 0.03;
constexpr double ROLL_OFF_PER_ORDER = 0.92;

/// A factor around 1. Three sines whose periods share no multiple make it wander without ever looking regular, and
/// `pattern` keeps things that drift alike from moving in step.
double wander(Drift drift, double seconds, int pattern) {
    const double x = 2 * pi * seconds / drift.period + pattern;
    return 1 + drift.swing * (0.6 * std::sin(x) + 0.3 * std::sin(x * std::numbers::e) + 0.1 * std::sin(x * pi * pi));
}

Signal distorted(double fundamental, double angle, double distortion, double seconds) {
    Signal signal;
    signal.setHarmonic(1, fundamental, angle);
    for (int order = 2; order <= Signal::ORDERS; ++order) {
        distortion *= ROLL_OFF_PER_ORDER;
        const double share = (order % 2 == 0 ? EVEN_SHARE : 1) * distortion / order;
        // Every second odd order is turned over, which gives the pointed crest that a rectifier draws.
        signal.setHarmonic(order, fundamental * share * wander(HARMONIC_DRIFT, seconds, order),
                           order * angle + (order - 1) * pi / 2);
    }
    return signal;
}

} // namespace

double Load::frequency(double nominal) const {
    return nominal * wander(FREQUENCY_DRIFT, _seconds, 0);
}

Signal Load::voltage(int phase) const {
    const Phase& nominal = PHASES[phase - 1];
    return distorted(nominal.volts * wander(VOLTAGE_DRIFT, _seconds, phase), nominal.angle, VOLTAGE_DISTORTION,
                     _seconds);
}

Signal Load::current(int phase) const {
    const Phase& nominal = PHASES[phase - 1];
    return distorted(nominal.amperes * wander(CURRENT_DRIFT, _seconds, phase),
                     nominal.angle - nominal.lag * wander(LAG_DRIFT, _seconds, phase), CURRENT_DISTORTION, _seconds);
}

} // namespace simulator
