#pragma once

#include "host/charts/Chart.h"

namespace host {

/// A bar for each of the orders 1 to 30, which come with x from 0 to 29.
class HarmonicsChart : public Chart {
public:
    explicit HarmonicsChart(QWidget& window);

    void setLogMode(bool on);
    ChartState state() const override;

protected:
    QCPAbstractPlottable* createPlottable(const Series& series) override;
    void fitAxes() override;

private:
    bool isLogarithmic() const { return yAxis->scaleType() == QCPAxis::stLogarithmic; }
    void labelOrders();
    /// Gives the bars their heights, and returns the extent of those.
    Extent raiseBars();

    std::vector<QCPBars*> _bars;
};

} // namespace host
