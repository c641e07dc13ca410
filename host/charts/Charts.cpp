/*
 * Lets callers drive chart views that they know only by number. Each helper class gets methods to
 * create and remove a view, and forwarders that look the number up in `_charts`, which the three
 * kinds share along with one counter.
 */
#include "host/charts/Charts.h"

#include "host/charts/HarmonicsChart.h"
#include "host/charts/TrendChart.h"
#include "host/charts/WaveChart.h"

namespace host {

// `View` is deduced from the method pointer: a `Chart` method reaches a chart of any kind, while
// one declared in a derived class skips the ids of other kinds.
template <class View, class... Args>
void Charts::forward(engine::platform::Class& helper, const char* name, void (View::*method)(Args...)) {
    helper.define(name, [this, method](int id, Args... args) {
        const auto found = _charts.find(id);
        if (auto* view = found == _charts.end() ? nullptr : dynamic_cast<View*>(found->second.get()))
            (view->*method)(args...);
    });
}

template <class View>
void Charts::defineCommonMethods(engine::platform::Class& helper) {
    helper.define("createChartView", [this] {
        // Ids are not reused, so a late call for a removed chart finds nothing.
        _charts[_nextId] = std::make_unique<View>(_window);
        return _nextId++;
    });
    helper.define("removeChartView", [this](int id) { _charts.erase(id); });
    forward(helper, "setChartViewRect", &Chart::place);
    forward(helper, "setVisible", &Chart::setShown);
    forward(helper, "addSeries", &Chart::addSeries);
    forward(helper, "addEntry", &Chart::addEntry);
    forward(helper, "beginUpdating", &Chart::beginUpdating);
    // `addEntry` asks for no drawing itself, so a batch appears through this.
    forward(helper, "endUpdating", &Chart::redraw);
}

Charts::Charts(QWidget& window) : _window(window) {
    defineCommonMethods<TrendChart>(_trend);
    forward(_trend, "setBaseDatetime", &TrendChart::setBaseDatetime);
    forward(_trend, "setPFMode", &TrendChart::setPFMode);

    defineCommonMethods<WaveChart>(_wave);
    forward(_wave, "clear", &Chart::clear);

    defineCommonMethods<HarmonicsChart>(_harmonics);
    forward(_harmonics, "clear", &Chart::clear);
    forward(_harmonics, "setLogMode", &HarmonicsChart::setLogMode);
}

// Defined here, where `Chart` is a complete type, as destroying the map needs.
Charts::~Charts() = default;

std::optional<ChartState> Charts::shown() const {
    for (const auto& [id, chart] : _charts) {
        if (!chart->isHidden())
            return chart->state();
    }
    return std::nullopt;
}

} // namespace host
