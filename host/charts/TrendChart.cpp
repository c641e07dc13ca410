/*
 * Keeps the time axis either on all readings or on the stretch that the user picked, with
 * `_zoomed` telling which. A drag or a turn of the wheel reaches `zoomTo` through the axis's
 * signal. `fitAxes` settles the time range first, since the date label and the values in sight
 * depend on it.
 */
#include "host/charts/TrendChart.h"

namespace host {
namespace {

constexpr double FEWEST_SECONDS = 10;
/// Keeps the first and the newest point off the edges, as a share of the time between them.
constexpr double SIDE_ROOM = 0.015;
constexpr const char* DATE_PATTERN = "yyyy/MM/dd";

} // namespace

TrendChart::TrendChart(QWidget& window) : Chart(ChartKind::Trend, window) {
    xAxis->setTicker(_clock);
    xAxis->grid()->setZeroLinePen(Qt::NoPen);
    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    axisRect()->setRangeDrag(Qt::Horizontal);
    axisRect()->setRangeZoom(Qt::Horizontal);
    connect(xAxis, qOverload<const QCPRange&, const QCPRange&>(&QCPAxis::rangeChanged), this, &TrendChart::zoomTo);
}

void TrendChart::setBaseDatetime(const std::string& datetime, const std::string& pattern) {
    _clock->setBase(QString::fromStdString(datetime), QString::fromStdString(pattern));
    redraw();
}

void TrendChart::setPFMode(bool on) {
    _pfMode = on;
    redraw();
}

// Without readings this gives -0.15 to 10.15, and readings from 0 to 1000 give -15 to 1015.
QCPRange TrendChart::wholeTime() const {
    const QCPRange time = keys().rangeOr({0, 0});
    const double seconds = std::max(time.size(), FEWEST_SECONDS);
    return {time.lower - seconds * SIDE_ROOM, time.lower + seconds * (1 + SIDE_ROOM)};
}

void TrendChart::zoomTo(const QCPRange& wanted, const QCPRange& before) {
    const QCPRange whole = wholeTime();
    // A wish for less than ten seconds leaves the range as it was, and one past the ends is
    // shifted back inside.
    showTime(wanted.size() < FEWEST_SECONDS ? before : wanted.bounded(whole.lower, whole.upper));
    // Dragging the whole about changes its size by a rounding error, and must not count as zooming in.
    _zoomed = xAxis->range().size() < whole.size() * (1 - SIDE_ROOM);
}

void TrendChart::showTime(const QCPRange& time) {
    // Otherwise `fitAxes` setting the range would arrive in `zoomTo` as if the user had asked for
    // it.
    const QSignalBlocker notTheUser(xAxis);
    xAxis->setRange(time);
}

void TrendChart::mouseDoubleClickEvent(QMouseEvent*) {
    _zoomed = false;
    redraw();
}

void TrendChart::fitAxes() {
    if (!_zoomed)
        showTime(wholeTime());
    _clock->setTickCount(roomForLabels("00:00:00  "));

    const QCPRange readings = keys().rangeOr({0, 0});
    // The axis begins a little before the readings, so without the clamp readings from midnight on
    // would also name the day before.
    const QString firstDay = _clock->format(std::max(xAxis->range().lower, readings.lower), DATE_PATTERN);
    const QString lastDay = _clock->format(std::min(xAxis->range().upper, readings.upper), DATE_PATTERN);
    xAxis->setLabel(firstDay == lastDay ? firstDay : firstDay + " – " + lastDay);

    if (_pfMode)
        yAxis->setRange(-1, 1);
    else
        showValues(valuesInSight());
}

ChartState TrendChart::state() const {
    ChartState state = Chart::state();
    state.pfMode = _pfMode;
    state.baseTime = _clock->format(0, "yyyy/MM/dd HH:mm:ss").toStdString();
    return state;
}

} // namespace host
