#pragma once

#include "measurement/charts/ChartView.h"

/// One waveform against its sample numbers. Each batch replaces the last.
class WaveChartView : public ChartView {
public:
    static WaveChartView* create() { return engine::makeNode<WaveChartView>(); }
    WaveChartView() : ChartView("app.ampello.lib.WaveChartViewHelper") {}

    void clear() { bridge().send("clear"); }
};
