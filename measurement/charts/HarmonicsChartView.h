#pragma once

#include "measurement/charts/ChartView.h"

/// A bar for each harmonic order; x is 0 for the fundamental. Each batch replaces the last.
class HarmonicsChartView : public ChartView {
public:
    static HarmonicsChartView* create() { return engine::makeNode<HarmonicsChartView>(); }
    HarmonicsChartView() : ChartView("app.ampello.lib.HarmonicsChartViewHelper") {}

    void clear() { bridge().send("clear"); }
    /// Makes the value axis logarithmic.
    void setLogMode(bool on) { bridge().send("setLogMode", on); }
};
