#pragma once

#include "host/charts/Chart.h"
#include "host/charts/ClockTicker.h"

namespace host {

/// Series against clock time. It shows every reading up to the newest, until the wheel or a drag picks a stretch of
/// time; a double click, or zooming all the way out, returns. The value axis follows what is in sight.
class TrendChart : public Chart {
public:
    explicit TrendChart(QWidget& window);

    void setBaseDatetime(const std::string& datetime, const std::string& pattern);
    void setPFMode(bool on);
    void beginUpdating() override {}
    ChartState state() const override;

protected:
    void fitAxes() override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QCPRange wholeTime() const;
    /// Takes what the user asks for as far as the readings go.
    void zoomTo(const QCPRange& wanted, const QCPRange& before);
    void showTime(const QCPRange& time);

    QSharedPointer<ClockTicker> _clock = QSharedPointer<ClockTicker>::create();
    bool _pfMode = false;
    bool _zoomed = false;
};

} // namespace host
