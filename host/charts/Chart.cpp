#include "host/charts/Chart.h"

#include "engine/render/QtTypes.h"
#include "host/charts/NumberTicker.h"
#include "host/charts/Trace.h"

namespace host {
namespace {

/// Blue, vermilion, green, purple and amber that differ for colour-blind eyes too.
constexpr QRgb SERIES_COLORS[] = {0x0072b2, 0xd55e00, 0x009e73, 0xcc79a7, 0xe69f00};
constexpr QRgb TEXT_COLOR = 0x273142;
constexpr QRgb AXIS_COLOR = 0x7f8fa4;
constexpr QRgb GRID_COLOR = 0xe3e7ec;
/// The font of the lists beside the chart.
constexpr const char* FONT = "fonts/mplus-1c-regular.ttf";

// Sizes hold for a window whose shorter side is this long, and grow and shrink with it.
constexpr double USUAL_WINDOW_SIDE = 540;
constexpr double FONT_SIZE = 14;
constexpr double LINE_WIDTH = 2;
constexpr double SPACING = 6;
constexpr int SMALLEST_FONT_SIZE = 9;

/// The share of the chart's width that is left for the plot beside the value labels, at worst.
constexpr double PLOT_SHARE = 0.85;
constexpr int LINES_PER_VALUE_LABEL = 3;
constexpr int FEWEST_VALUE_LABELS = 4;
constexpr int MOST_VALUE_LABELS = 7;
/// Room above and below the values, as a share of their spread.
constexpr double HEADROOM = 0.08;
/// The least such room, as a share of their size, so that a steady value lies level in the middle.
constexpr double LEAST_HEADROOM = 0.001;

std::vector<std::string> labelsOf(const QCPAxis& axis) {
    std::vector<std::string> labels;
    for (const QString& label : axis.tickVectorLabels())
        labels.push_back(label.trimmed().toStdString());
    return labels;
}

} // namespace

Chart::Chart(ChartKind kind, QWidget& window) : QCustomPlot(&window), _kind(kind) {
    hide();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setLocale(QLocale::c());
    setPlottingHints(QCP::phImmediateRefresh);      // No cached labels: they blur at a fractional pixel density.
    layer("overlay")->setMode(QCPLayer::lmLogical); // It is empty, and needs no buffer of its own.
    moveLayer(layer("main"), layer("axes"));        // A power factor of -1 lies right on the x axis.
    styleAxis(*xAxis);
    styleAxis(*yAxis);
    moveLegendAbovePlot();
    connect(this, &QCustomPlot::beforeReplot, this, [this] {
        scaleToWindow();
        fitAxes();
    });
}

void Chart::styleAxis(QCPAxis& axis) {
    axis.setBasePen(QPen(QColor(AXIS_COLOR), 0));
    axis.setTickPen(axis.basePen());
    axis.setTicker(QSharedPointer<NumberTicker>::create());
    axis.setSubTicks(false);
    axis.setTickLabelColor(TEXT_COLOR);
    axis.setLabelColor(TEXT_COLOR);
    axis.setNumberFormat("g");
    axis.grid()->setPen(QPen(QColor(GRID_COLOR), 0));
    axis.grid()->setZeroLinePen(axis.basePen());
}

void Chart::moveLegendAbovePlot() {
    // An inset that spans the row keeps the legend at its own size, in the middle.
    auto* row = new QCPLayoutInset;
    plotLayout()->insertRow(0);
    plotLayout()->addElement(0, 0, row);
    plotLayout()->setRowStretchFactor(0, std::numeric_limits<float>::epsilon());
    plotLayout()->setRowSpacing(0);
    row->addElement(legend, Qt::AlignCenter);
    legend->setVisible(true);
    legend->setBorderPen(Qt::NoPen);
    legend->setTextColor(TEXT_COLOR);
    legend->setMargins({});
    legend->setRowSpacing(0);
}

void Chart::place(int left, int top, int width, int height) {
    const double density = devicePixelRatio();
    setBufferDevicePixelRatio(density);
    setGeometry(QRectF(left / density, top / density, width / density, height / density).toRect());
    redraw();
}

void Chart::setShown(bool shown) {
    setVisible(shown);
    redraw();
}

void Chart::scaleToWindow() {
    const double scale = std::min(window()->width(), window()->height()) / USUAL_WINDOW_SIDE;
    const int spacing = qRound(SPACING * scale);
    const QFont font = engine::toQtFont(FONT, std::max(SMALLEST_FONT_SIZE, qRound(FONT_SIZE * scale)));
    const int lineHeight = QFontMetrics(font).height();

    for (QCPAxis* axis : {xAxis, yAxis}) {
        axis->setTickLabelFont(font);
        axis->setLabelFont(font);
        axis->setTickLength(0, spacing / 2);
        axis->setTickLabelPadding(spacing / 2);
        axis->setLabelPadding(0);
        axis->setPadding(spacing / 3);
    }
    // The outermost labels reach beyond the plot by half their size.
    axisRect()->setMinimumMargins({0, font.pixelSize(), 2 * font.pixelSize() + spacing / 2, 0});
    for (int i = 0; i < plottableCount(); ++i) {
        QPen pen = plottable(i)->pen();
        pen.setWidthF(std::max(1.0, LINE_WIDTH * scale));
        plottable(i)->setPen(pen);
    }
    legend->setFont(font);
    legend->setIconSize(lineHeight, lineHeight);
    legend->setIconTextPadding(spacing);
    legend->setColumnSpacing(2 * spacing);
    wrapLegend();

    yAxis->ticker()->setTickCount(
        std::clamp(height() / lineHeight / LINES_PER_VALUE_LABEL, FEWEST_VALUE_LABELS, MOST_VALUE_LABELS));
}

void Chart::wrapLegend() {
    for (int columns = legend->itemCount(); columns > 0; --columns) {
        legend->setWrap(columns);
        legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
        if (legend->minimumOuterSizeHint().width() <= width())
            break;
    }
    legend->layout()->setMinimumSize(0, legend->minimumOuterSizeHint().height());
}

void Chart::addSeries(const std::string& name) {
    _series.push_back({name, SERIES_COLORS[_series.size() % std::size(SERIES_COLORS)]});
    QCPAbstractPlottable* plottable = createPlottable(_series.back());
    plottable->setName(QString::fromStdString(name));
    plottable->addToLegend();
    redraw();
}

QCPAbstractPlottable* Chart::createPlottable(const Series& series) {
    return new Trace(*this, series);
}

void Chart::addEntry(float x, float y, int series) {
    if (series < 0 || series >= std::ssize(_series) || !std::isfinite(x))
        return;
    // Of several readings in one second the newest counts, as it does in a file. All of them would draw a staircase.
    std::vector<ChartPoint>& points = _series[series].points;
    if (!points.empty() && points.back().x == x)
        points.pop_back();
    points.push_back({x, std::isfinite(y) ? y : NAN});
    _keys.include(x);
}

void Chart::clear() {
    for (Series& series : _series)
        series.points.clear();
    _keys = {};
    redraw();
}

void Chart::redraw() {
    if (!isHidden())
        replot(rpQueuedReplot);
}

Extent Chart::valuesInSight() const {
    const QCPRange sight = xAxis->range();
    Extent values;
    for (const Series& series : _series) {
        for (const ChartPoint& point : series.points) {
            if (sight.contains(point.x))
                values.include(point.y);
        }
    }
    return values;
}

void Chart::showValues(const Extent& values) {
    const QCPRange range = values.rangeOr({0, 0});
    const double room = std::max(range.size() * HEADROOM, std::abs(range.center()) * LEAST_HEADROOM);
    yAxis->setRange(room > 0 ? QCPRange(range.lower - room, range.upper + room) : QCPRange(-1, 1));
}

int Chart::roomForLabels(const QString& label) const {
    return std::max(1, int(width() * PLOT_SHARE / QFontMetricsF(xAxis->tickLabelFont()).horizontalAdvance(label)));
}

ChartState Chart::state() const {
    const auto density = float(devicePixelRatio());
    ChartState state{.kind = _kind,
                     .xRange = {xAxis->range().lower, xAxis->range().upper},
                     .yRange = {yAxis->range().lower, yAxis->range().upper},
                     .xLabels = labelsOf(*xAxis),
                     .yLabels = labelsOf(*yAxis),
                     .rect = {engine::Vec2{float(x()), float(y())} * density,
                              engine::Size{float(width()), float(height())} * density}};
    for (const Series& series : _series) {
        state.names.push_back(series.name);
        state.points.push_back(series.points);
    }
    return state;
}

} // namespace host
