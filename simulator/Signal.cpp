/*
 * Calculates with periodic signals held as complex harmonics, whose magnitude is an RMS value and
 * whose argument is the phase angle. RMS, distortion, power and arithmetic work on the harmonics
 * directly; only the waveform and its peak go through samples.
 */
#include "simulator/Signal.h"

#include <algorithm>
#include <numbers>

namespace simulator {
namespace {

constexpr int SAMPLES_PER_CYCLE = 128;

} // namespace

void Signal::setHarmonic(int order, double level, double angle) {
    _harmonics[order - 1] = std::polar(level, angle);
}

double Signal::rms() const {
    return std::hypot(level(1), distortion());
}

double Signal::distortion() const {
    double squares = 0;
    for (int order = 2; order <= ORDERS; ++order)
        squares += level(order) * level(order);
    return std::sqrt(squares);
}

std::vector<double> Signal::cycle() const {
    std::vector<double> samples(SAMPLES_PER_CYCLE);
    for (int i = 0; i < SAMPLES_PER_CYCLE; ++i) {
        const std::complex<double> turn = std::polar(1.0, 2 * std::numbers::pi * i / SAMPLES_PER_CYCLE);
        // The root of 2 turns RMS into crest values. One more factor of `turn` for each order
        // makes harmonic n run n times as fast, and the imaginary part is its sine.
        std::complex<double> crest = std::numbers::sqrt2;
        for (const std::complex<double>& harmonic : _harmonics) {
            crest *= turn;
            samples[i] += (harmonic * crest).imag();
        }
    }
    return samples;
}

double Signal::peak() const {
    const auto [lowest, highest] = std::ranges::minmax(cycle());
    return std::max(-lowest, highest);
}

Signal Signal::operator*(double factor) const {
    Signal result = *this;
    for (std::complex<double>& harmonic : result._harmonics)
        harmonic *= factor;
    return result;
}

Signal Signal::operator-(const Signal& other) const {
    Signal result;
    std::ranges::transform(_harmonics, other._harmonics, result._harmonics.begin(), std::minus());
    return result;
}

double activePower(const Signal& voltage, const Signal& current) {
    // Only equal orders give power together. 230 V and 10 A that are 60 degrees apart add 230 * 10
    // * 0.5 = 1150 W.
    double power = 0;
    for (int i = 0; i < Signal::ORDERS; ++i)
        power += (voltage._harmonics[i] * std::conj(current._harmonics[i])).real();
    return power;
}

} // namespace simulator
