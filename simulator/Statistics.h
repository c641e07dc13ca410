#pragma once

#include <algorithm>
#include <limits>

namespace simulator {

/// Maximum, minimum and average of a series of numbers, without keeping the series.
class Statistics {
public:
    void add(double number) {
        _maximum = std::max(_maximum, number);
        _minimum = std::min(_minimum, number);
        _sum += number;
        ++_count;
    }

    double maximum() const { return _maximum; }
    double minimum() const { return _minimum; }
    double average() const { return _sum / _count; }

private:
    double _maximum = std::numeric_limits<double>::lowest();
    double _minimum = std::numeric_limits<double>::max();
    double _sum = 0;
    long _count = 0;
};

} // namespace simulator
