#include "host/charts/HarmonicsChart.h"

#include "host/charts/NumberTicker.h"

namespace host {
namespace {

constexpr int ORDERS = 30;
constexpr double BAR_WIDTH = 0.7;
constexpr double HEADROOM = 1.08;
constexpr double DECADE = 10;

/// Whole decades, with the lowest value far enough from the bottom for its bar to show.
QCPRange decadesAround(const QCPRange& values) {
    return {std::pow(DECADE, std::floor(std::log10(values.lower / 2))),
            std::pow(DECADE, std::ceil(std::log10(values.upper)))};
}

} // namespace

HarmonicsChart::HarmonicsChart(QWidget& window) : Chart(ChartKind::Harmonics, window) {
    xAxis->setRange(-BAR_WIDTH, ORDERS - 1 + BAR_WIDTH);
    xAxis->grid()->setVisible(false);
}

void HarmonicsChart::setLogMode(bool on) {
    yAxis->setScaleType(on ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
    if (on)
        yAxis->setTicker(QSharedPointer<QCPAxisTickerLog>::create());
    else
        yAxis->setTicker(QSharedPointer<NumberTicker>::create());
    redraw();
}

QCPAbstractPlottable* HarmonicsChart::createPlottable(const Series& series) {
    QCPBars* bars = _bars.emplace_back(new QCPBars(xAxis, yAxis));
    bars->setWidth(BAR_WIDTH);
    bars->setAntialiased(false);
    bars->setPen(Qt::NoPen);
    bars->setBrush(series.color);
    return bars;
}

void HarmonicsChart::fitAxes() {
    labelOrders();
    const QCPRange heights = raiseBars().rangeOr({1, 1});
    yAxis->setRange(isLogarithmic() ? decadesAround(heights) : QCPRange(0, heights.upper * HEADROOM));
}

void HarmonicsChart::labelOrders() {
    // Where they would touch, the even orders go on a second line.
    const bool staggered = roomForLabels("30 ") < ORDERS;
    const auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    for (int order = 1; order <= ORDERS; ++order)
        ticker->addTick(order - 1, (staggered && order % 2 == 0 ? "\n" : "") + QString::number(order));
    xAxis->setTicker(ticker);
}

Extent HarmonicsChart::raiseBars() {
    Extent heights;
    for (size_t i = 0; i < _bars.size(); ++i) {
        _bars[i]->data()->clear();
        for (const ChartPoint& point : series()[i].points) {
            if (point.y > 0) { // A gap has no bar, and nor has a zero, which no logarithmic axis could hold.
                _bars[i]->addData(point.x, point.y);
                heights.include(point.y);
            }
        }
    }
    return heights;
}

ChartState HarmonicsChart::state() const {
    ChartState state = Chart::state();
    state.logMode = isLogarithmic();
    return state;
}

} // namespace host
