#include "host/charts/Trace.h"

#include <span>

namespace host {
namespace {

using Points = std::span<const ChartPoint>;

/// From a linear axis to the screen's pixels.
class Scale {
public:
    Scale(const QCPAxis& axis, double density)
        : _origin(axis.coordToPixel(0) * density), _factor(axis.coordToPixel(1) * density - _origin) {}

    double operator()(double value) const { return _origin + value * _factor; }
    double valueAt(double pixel) const { return (pixel - _origin) / _factor; }

private:
    double _origin;
    double _factor;
};

/// Paints unbroken runs of points, in the screen's pixels.
struct Brush {
    QPainter& painter;
    Scale x;
    Scale y;
    QColor color;
    double width;

    QPointF pixelOf(const ChartPoint& point) const { return {x(point.x), y(point.y)}; }

    void paintDot(const ChartPoint& point) const {
        constexpr double DOT_TO_LINE = 3;
        painter.setPen(QPen(color, width * DOT_TO_LINE, Qt::SolidLine, Qt::RoundCap));
        painter.drawPoint(pixelOf(point));
    }

    void paintSegment(const ChartPoint& from, const ChartPoint& to) const {
        painter.setPen(QPen(color, width));
        painter.drawLine(pixelOf(from), pixelOf(to));
    }

    void paintColumn(double column, const Extent& values) const {
        const int thickness = qRound(width);
        const int top = qRound(y(values.highest()) - width / 2);
        const int bottom = qRound(y(values.lowest()) - width / 2) + thickness;
        painter.fillRect(int(column) - thickness / 2, top, thickness, bottom - top, color);
    }

    /// The points that share a column of pixels become one upright stroke from the lowest to the highest, so every peak
    /// shows and the work is bounded by the chart's width.
    void paintLine(Points run) const {
        const ChartPoint* previous = nullptr;
        for (auto next = run.begin(); next != run.end(); previous = &next[-1]) {
            const double column = std::floor(x(next->x));
            Extent values;
            if (previous && x(next->x) - x(previous->x) < 1)
                values.include(previous->y);
            else if (previous)
                paintSegment(*previous, *next);

            const double columnEnd = x.valueAt(column + 1);
            do
                values.include(next->y);
            while (++next != run.end() && next->x < columnEnd);
            if (values.lowest() < values.highest() || !previous || x(next[-1].x) - x(previous->x) < 2)
                paintColumn(column, values);
        }
    }
};

/// Takes the next unbroken run off the front of `points`. It is empty when there is none.
Points takeRun(Points& points) {
    const auto first = std::ranges::find_if(points, [](const ChartPoint& point) { return !std::isnan(point.y); });
    const auto last = std::adjacent_find(
        first, points.end(), [](const ChartPoint& a, const ChartPoint& b) { return std::isnan(b.y) || b.x < a.x; });
    const auto end = last == points.end() ? last : last + 1;
    points = {end, points.end()};
    return {first, end};
}

/// The points within the range, and the one on either side that the line goes on to.
Points partInSight(Points run, const QCPRange& sight) {
    const auto first = std::ranges::lower_bound(run, sight.lower, {}, &ChartPoint::x);
    const auto end = std::ranges::upper_bound(run, sight.upper, {}, &ChartPoint::x);
    if (first == run.end() || end == run.begin())
        return {};
    return {first == run.begin() ? first : first - 1, end == run.end() ? end : end + 1};
}

} // namespace

Trace::Trace(QCustomPlot& plot, const Series& series) : QCPAbstractPlottable(plot.xAxis, plot.yAxis), _series(series) {
    setPen(series.color);
}

QRect Trace::clipRect() const {
    // A line along the very top, as a power factor of 1 is, keeps its full width.
    const int overhang = qCeil(pen().widthF());
    return QCPAbstractPlottable::clipRect().adjusted(0, -overhang, 0, overhang);
}

void Trace::draw(QCPPainter* painter) {
    const double density = parentPlot()->bufferDevicePixelRatio();
    painter->scale(1 / density, 1 / density);
    const Brush brush{
        *painter, {*keyAxis(), density}, {*valueAxis(), density}, _series.color, pen().widthF() * density};

    Points rest = _series.points;
    for (Points run = takeRun(rest); !run.empty(); run = takeRun(rest)) {
        const Points part = partInSight(run, keyAxis()->range());
        if (part.size() == 1)
            brush.paintDot(part.front());
        else
            brush.paintLine(part);
    }
}

void Trace::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    const double thickness = 2 * pen().widthF();
    painter->fillRect(QRectF(rect.left(), rect.center().y() - thickness / 2, rect.width(), thickness), _series.color);
}

} // namespace host
