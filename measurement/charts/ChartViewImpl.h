#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Platform.h"

#include <array>
#include <optional>

/// The bridge to one native chart view, which lives as long as the bridge does and starts hidden. A call that the
/// platform lacks is dropped.
class ChartViewImpl {
public:
    explicit ChartViewImpl(std::string helperClass);
    ChartViewImpl(const ChartViewImpl&) = delete;
    ChartViewImpl& operator=(const ChartViewImpl&) = delete;
    ~ChartViewImpl();

    /// Calls a method of the helper class, with the chart's id first.
    template <class... Args>
    void send(std::string_view method, const Args&... args) const {
        engine::platform::call(_helperClass, method, _id, args...);
    }

    // These two tell the platform only of a change.

    void setVisible(bool visible);
    /// In the screen's pixels, counted from the top left corner.
    void setRect(const engine::Rect& pixels);

private:
    static constexpr int NO_ID = -1;

    std::string _helperClass;
    int _id;
    bool _visible = false;
    std::optional<std::array<int, 4>> _rect;
};

using SimpleTrendChartViewImpl = ChartViewImpl;
using WaveChartViewImpl = ChartViewImpl;
using HarmonicsChartViewImpl = ChartViewImpl;
