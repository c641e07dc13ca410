#pragma once

#include <array>
#include <complex>
#include <vector>

namespace simulator {

/// A periodic current or voltage, as the sum of its harmonics.
class Signal {
public:
    static constexpr int ORDERS = 30;

    /// `level` is an RMS value. Angles are in radians.
    void setHarmonic(int order, double level, double angle);

    double level(int order) const { return std::abs(_harmonics[order - 1]); }
    double rms() const;
    /// The RMS value of everything but the fundamental.
    double distortion() const;
    /// Instantaneous values, evenly spread over one cycle.
    std::vector<double> cycle() const;
    double peak() const;

    Signal operator*(double factor) const;
    Signal operator-(const Signal& other) const;

    /// In watts.
    friend double activePower(const Signal& voltage, const Signal& current);

private:
    std::array<std::complex<double>, ORDERS> _harmonics;
};

} // namespace simulator
