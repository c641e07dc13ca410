#pragma once

#include "host/charts/Chart.h"

namespace host {

/// A waveform against its sample numbers, with zero in the middle.
class WaveChart : public Chart {
public:
    explicit WaveChart(QWidget& window) : Chart(ChartKind::Wave, window) {}

protected:
    void fitAxes() override;
};

} // namespace host
