#pragma once

#include "host/charts/ChartState.h"

#include <qcustomplot.h>

namespace host {

/// The smallest range that holds every number it was given. NaN is not one.
class Extent {
public:
    void include(float value) {
        _lowest = std::min(_lowest, value);
        _highest = std::max(_highest, value);
    }
    bool isEmpty() const { return _lowest > _highest; }
    float lowest() const { return _lowest; }
    float highest() const { return _highest; }
    QCPRange rangeOr(const QCPRange& fallback) const { return isEmpty() ? fallback : QCPRange(_lowest, _highest); }

private:
    float _lowest = INFINITY;
    float _highest = -INFINITY;
};

struct Series {
    std::string name;
    QColor color;
    std::vector<ChartPoint> points;
};

} // namespace host
