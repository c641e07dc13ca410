#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace host {

enum class ChartKind { Trend, Wave, Harmonics };

struct ChartPoint {
    float x = 0;
    float y = 0; ///< NaN is a gap.

    bool operator==(const ChartPoint&) const = default;
};

struct AxisRange {
    double lower = 0;
    double upper = 0;

    bool operator==(const AxisRange&) const = default;
};

/// What a chart holds and shows, in plain terms.
struct ChartState {
    ChartKind kind = ChartKind::Trend;
    std::vector<std::string> names;
    /// For each series, in the order they came.
    std::vector<std::vector<ChartPoint>> points;
    bool logMode = false;
    bool pfMode = false;
    /// As "2024/03/05 14:07:09"; empty when there is none.
    std::string baseTime;
    AxisRange xRange;
    AxisRange yRange;
    std::vector<std::string> xLabels;
    std::vector<std::string> yLabels;
    /// In the screen's pixels, counted from the window's top left corner.
    engine::Rect rect;
};

} // namespace host
