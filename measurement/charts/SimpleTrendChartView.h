#pragma once

#include "measurement/charts/ChartView.h"

/// Named series against time. Each batch adds to what is there; x is in seconds from the base date-time.
class SimpleTrendChartView : public ChartView {
public:
    static SimpleTrendChartView* create() { return engine::makeNode<SimpleTrendChartView>(); }
    SimpleTrendChartView() : ChartView("app.ampello.lib.SimpleTrendChartViewHelper") {}

    /// `pattern` says how to read the text, as in "yyyy/MM/dd HH:mm:ss".
    void setBaseDatetime(const std::string& datetime, const std::string& pattern) {
        bridge().send("setBaseDatetime", datetime, pattern);
    }
    /// Holds the value axis at the power factor's -1 to 1.
    void setPFMode(bool on) { bridge().send("setPFMode", on); }
};
