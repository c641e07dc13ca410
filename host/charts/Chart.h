#pragma once

#include "host/charts/Series.h"

#include <deque>

namespace host {

/// What the three kinds of chart share: the series, the look, and a place over the window's surface. A chart is drawn
/// only while it is on show, and once for all the changes of a frame.
class Chart : public QCustomPlot {
public:
    /// In the screen's pixels.
    void place(int left, int top, int width, int height);
    void setShown(bool shown);

    void addSeries(const std::string& name);
    void addEntry(float x, float y, int series);
    /// Unless a kind of chart says otherwise, a batch replaces the last.
    virtual void beginUpdating() { clear(); }
    void clear();
    void redraw();

    virtual ChartState state() const;

protected:
    Chart(ChartKind kind, QWidget& window);

    /// Makes what draws a new series: a line, unless a kind of chart says otherwise.
    virtual QCPAbstractPlottable* createPlottable(const Series& series);
    /// Sets the axes to suit the data and the chart's size. It runs before each drawing.
    virtual void fitAxes() = 0;

    const std::deque<Series>& series() const { return _series; }
    const Extent& keys() const { return _keys; }
    /// Of the points within the range of the x axis.
    Extent valuesInSight() const;
    /// Fits the value axis round these values, with some room to spare.
    void showValues(const Extent& values);
    /// How many labels like this one fit side by side under the x axis.
    int roomForLabels(const QString& label) const;

private:
    void styleAxis(QCPAxis& axis);
    void moveLegendAbovePlot();
    void scaleToWindow();
    void wrapLegend();

    ChartKind _kind;
    std::deque<Series> _series; ///< Plottables refer to them, so they must not move.
    Extent _keys;
};

} // namespace host
