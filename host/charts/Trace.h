#pragma once

#include "host/charts/Series.h"

namespace host {

/// Draws a series as a line, in the order its points came. The line breaks at a gap and where x steps back, and a
/// point that is joined to no other is a dot.
///
/// The library's own graph will not do: it sorts by x, which shuffles together the two hours round a clock change,
/// loses peaks beside gaps when it thins the points out, and takes many frames to stroke a day of noise.
class Trace : public QCPAbstractPlottable {
public:
    /// The plot owns the new trace.
    Trace(QCustomPlot& plot, const Series& series);

    // Nothing is selected, and the charts fit their axes themselves.
    double selectTest(const QPointF&, bool, QVariant*) const override { return -1; }
    QCPRange getKeyRange(bool& found, QCP::SignDomain) const override { return noRange(found); }
    QCPRange getValueRange(bool& found, QCP::SignDomain, const QCPRange&) const override { return noRange(found); }

protected:
    QRect clipRect() const override;
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

private:
    static QCPRange noRange(bool& found) {
        found = false;
        return {};
    }

    const Series& _series;
};

} // namespace host
