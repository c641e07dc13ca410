#pragma once

#include "engine/base/Platform.h"
#include "host/charts/ChartState.h"

#include <map>
#include <memory>
#include <optional>

class QWidget;

namespace host {

class Chart;

/// The desktop's side of the three chart widgets: it makes their views, as children of the window, and feeds them.
class Charts {
public:
    explicit Charts(QWidget& window);
    ~Charts();

    /// The chart on show, if there is one.
    std::optional<ChartState> shown() const;

private:
    template <class View>
    void defineCommonMethods(engine::platform::Class& helper);
    /// Defines a method that takes a chart's id first. It does nothing for an id that is not a `View`'s.
    template <class View, class... Args>
    void forward(engine::platform::Class& helper, const char* name, void (View::*method)(Args...));

    QWidget& _window;
    std::map<int, std::unique_ptr<Chart>> _charts;
    int _nextId = 0;
    engine::platform::Class _trend{"app.ampello.lib.SimpleTrendChartViewHelper"};
    engine::platform::Class _wave{"app.ampello.lib.WaveChartViewHelper"};
    engine::platform::Class _harmonics{"app.ampello.lib.HarmonicsChartViewHelper"};
};

} // namespace host
