#include "host/charts/Trace.h"

#include <span>

namespace host {
namespace {

constexpr double DOT_TO_LINE = 3;
/// Further off than this, a point is drawn nearer, so that its pixel fits an int.
constexpr double FARTHEST_PIXEL = 1e6;
constexpr size_t STROKES_PER_BLOCK = 16;

/// From a linear axis to the screen's pixels.
class Scale {
public:
    Scale(const QCPAxis& axis, double density)
        : _origin(axis.coordToPixel(0) * density), _factor(axis.coordToPixel(1) * density - _origin) {}

    double operator()(double value) const {
        return std::clamp(_origin + value * _factor, -FARTHEST_PIXEL, FARTHEST_PIXEL);
    }
    double valueAt(double pixel) const { return (pixel - _origin) / _factor; }

private:
    double _origin;
    double _factor;
};

/// Successive points that fall into one column of pixels.
struct Column {
    int pixel;
    bool joined; ///< Whether the line comes unbroken from the column before.
    ChartPoint first;
    ChartPoint last;
    Extent values;
};

/// Thins the points out, so that every peak shows and yet the painting is bounded by the chart's width. The columns
/// `left` and `right` take all that lies beyond them.
std::vector<Column> gatherColumns(std::span<const ChartPoint> points, const Scale& x, int left, int right) {
    std::vector<Column> columns;
    bool joined = false;
    for (auto next = points.begin(); next != points.end();) {
        if (std::isnan(next->y)) {
            joined = false;
            ++next;
            continue;
        }
        const int pixel = std::clamp(qFloor(x(next->x)), left, right);
        const double end = pixel == right ? INFINITY : x.valueAt(pixel + 1);
        Column column{pixel, joined && next->x >= columns.back().last.x, *next};
        do {
            joined = !std::isnan(next->y);
            if (joined) {
                column.last = *next;
                column.values.include(next->y);
            }
        } while (++next != points.end() && next->x < end && next->x >= column.last.x);
        columns.push_back(column);
    }
    return columns;
}

/// Paints columns as a line, in the screen's pixels.
class LinePainter {
public:
    LinePainter(QPainter& painter, const Scale& x, const Scale& y, const QColor& color, double width)
        : _painter(painter), _x(x), _y(y), _color(color), _width(width) {}

    void paint(const std::vector<Column>& columns) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const bool goesOn = i + 1 < columns.size() && columns[i + 1].joined;
            const bool crowded = i > 0 && std::abs(columns[i].pixel - columns[i - 1].pixel) < _width * DOT_TO_LINE;
            if (columns[i].joined) {
                paintJoined(columns[i - 1].last, columns[i]);
                continue;
            }
            addStroke(columns[i].pixel, columns[i].values);
            if (!goesOn && !crowded)
                paintDot(columns[i].pixel, columns[i].first.y);
        }
        paintStrokes();
    }

private:
    QPointF pixelOf(const ChartPoint& point) const { return {_x(point.x), _y(point.y)}; }

    void paintDot(int pixel, float value) {
        _painter.setPen(QPen(_color, _width * DOT_TO_LINE, Qt::SolidLine, Qt::RoundCap));
        _painter.drawPoint(QPointF(pixel, _y(value)));
    }

    void paintJoined(const ChartPoint& from, Column to) {
        if (_x(to.first.x) - _x(from.x) < 1) {
            to.values.include(from.y);
            addStroke(to.pixel, to.values);
            return;
        }
        _painter.setPen(QPen(_color, _width));
        _painter.drawLine(pixelOf(from), pixelOf(to.first));
        if (to.first != to.last)
            addStroke(to.pixel, to.values);
    }

    /// An upright stroke from the lowest value to the highest.
    void addStroke(int pixel, const Extent& values) {
        const int thickness = qRound(_width);
        const int top = qRound(_y(values.highest()) - _width / 2);
        const int bottom = qRound(_y(values.lowest()) - _width / 2) + thickness;
        const QRect stroke(pixel - thickness / 2, top, thickness, bottom - top);
        if (_strokes.size() == STROKES_PER_BLOCK || (!_strokes.empty() && stroke.left() != _strokes.back().left() + 1))
            paintStrokes();
        _strokes.push_back(stroke);
    }

    /// Filling costs by the row, so the rows that neighbouring strokes have in common are filled as one block.
    void paintStrokes() {
        if (_strokes.empty())
            return;
        const int top = std::ranges::max(_strokes, {}, &QRect::top).top();
        const int end = std::ranges::min(_strokes, {}, &QRect::bottom).bottom() + 1;
        const auto fillRows = [this](const QRect& across, int from, int to) {
            if (from < to)
                _painter.fillRect(across.left(), from, across.width(), to - from, _color);
        };
        fillRows(_strokes.front() | _strokes.back(), top, end);
        for (const QRect& stroke : _strokes) {
            const int split = std::min(top, stroke.bottom() + 1);
            fillRows(stroke, stroke.top(), split);
            fillRows(stroke, std::max(split, end), stroke.bottom() + 1);
        }
        _strokes.clear();
    }

    QPainter& _painter;
    Scale _x;
    Scale _y;
    QColor _color;
    double _width;
    std::vector<QRect> _strokes; ///< Side by side, and not painted yet.
};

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
    const double width = pen().widthF() * density;
    const Scale x(*keyAxis(), density);
    const int outOfSight = qCeil(width * DOT_TO_LINE);
    const int left = qFloor(x(keyAxis()->range().lower)) - outOfSight;
    const int right = qCeil(x(keyAxis()->range().upper)) + outOfSight;

    // The library's own switch for smoothing also shifts everything by half a pixel, which would blur the strokes.
    painter->setAntialiasing(false);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->scale(1 / density, 1 / density);
    LinePainter(*painter, x, {*valueAxis(), density}, _series.color, width)
        .paint(gatherColumns(_series.points, x, left, right));
}

void Trace::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    const double thickness = 2 * pen().widthF();
    painter->fillRect(QRectF(rect.left(), rect.center().y() - thickness / 2, rect.width(), thickness), _series.color);
}

} // namespace host
