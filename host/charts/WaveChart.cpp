/*
 * Fits both axes to the samples, with values spread evenly around zero.
 */
#include "host/charts/WaveChart.h"

namespace host {

void WaveChart::fitAxes() {
    const QCPRange samples = keys().rangeOr({0, 0});
    xAxis->setRange(samples.lower, std::max(samples.upper, samples.lower + 1));

    Extent values = valuesInSight();
    if (!values.isEmpty()) {
        // Values from -2 to 5 give -5 to 5.
        const float peak = std::max(-values.lowest(), values.highest());
        values.include(peak);
        values.include(-peak);
    }
    showValues(values);
}

} // namespace host
