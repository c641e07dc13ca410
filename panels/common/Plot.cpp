#include "panels/common/Plot.h"

#include "engine/base/Log.h"
#include "engine/runtime/Slices.h"
#include "measurement/charts/SimpleTrendChartView.h"
#include "measurement/scenes/LiveScene.h"

#include <cmath>

namespace {

class Trend {
public:
    Trend(SimpleTrendChartView* chart, const Row& series) : _chart(chart) {
        for (const Cell& cell : series) {
            chart->addSeries(cell.title);
            _fields.push_back(cell.field);
        }
    }

    /// A stretch at once, and the rest a stretch at a time in the frames that follow: a day of wide rows takes far
    /// longer than a frame to read. Rows that come meanwhile join the end.
    void operator()(Datasource& datasource, const Selection& news, const Reading& newest, Plot::Batch batch) {
        _longestStep = GAP_BUCKETS * std::max(news.interval, 1);
        _until = newest.seq;
        if (batch.whenCharted)
            _whenCharted.push_back(std::move(batch.whenCharted));
        if (_unread)
            return;
        _unread = news;
        if (!readStretch(datasource))
            return charted();
        // Drawn once they are all in: to draw a day of points in each frame would take longer than to read them.
        engine::Slices::run(
            *_chart,
            [this, &datasource] {
                _chart->beginUpdating();
                const bool left = readStretch(datasource);
                if (!left) {
                    _chart->endUpdating();
                    engine::log("trend: every row is charted"); // The benchmarks of a real window wait for it.
                    charted();
                }
                return left;
            },
            {}, batch.share);
    }

private:
    static constexpr std::int64_t STRETCH = 2000;
    /// A meter that reads twice a second fills every bucket, and a reading or two that came garbled and were refused
    /// leave a bucket empty now and then. Any more than this, and the meter was silent or measured something else.
    static constexpr RecordTime GAP_BUCKETS = 3;

    void charted() {
        for (const auto& tell : std::exchange(_whenCharted, {}))
            tell();
    }

    /// Says whether any is left.
    bool readStretch(Datasource& datasource) {
        Selection stretch = *_unread;
        stretch.untilSeq = std::min(_until, stretch.afterSeq + STRETCH);
        const bool read = datasource.selectFields(stretch, _fields, std::bind_front(&Trend::addRow, this));
        _unread->afterSeq = *stretch.untilSeq;
        if (read && _unread->afterSeq < _until)
            return true;
        _unread.reset();
        return false;
    }

    void addRow(RecordTime time, std::span<const float> values) {
        if (!_baseTime) {
            _baseTime = time;
            _chart->setBaseDatetime(LiveScene::sec2timestamp(time), "yyyy/MM/dd HH:mm:ss");
        }
        // Negative once the clock has been set back to before the first row.
        const float seconds = time - *_baseTime;
        // The line stops at the last reading before the silence and takes up again at the first after it. Where the
        // clock was set back the chart breaks the line by itself, as its time steps back.
        if (_lastTime && time - *_lastTime > _longestStep) {
            const float silence = (float(*_lastTime - *_baseTime) + seconds) / 2;
            for (int series = 0; series < std::ssize(values); ++series)
                _chart->addEntry(silence, NAN, series);
        }
        _lastTime = time;
        for (int series = 0; series < std::ssize(values); ++series)
            _chart->addEntry(seconds, values[series], series);
    }

    engine::Ptr<SimpleTrendChartView> _chart;
    std::vector<ReadingField> _fields;
    std::optional<RecordTime> _baseTime;
    /// Of the row charted last.
    std::optional<RecordTime> _lastTime;
    /// Between two rows, in seconds, beyond which the line breaks.
    RecordTime _longestStep = GAP_BUCKETS;
    std::optional<Selection> _unread;
    std::int64_t _until = -1;
    /// Of the batches that the rows being read belong to.
    std::vector<std::function<void()>> _whenCharted;
};

} // namespace

Plot Plot::trend(const Row& series, Axis axis) {
    SimpleTrendChartView* chart = SimpleTrendChartView::create();
    chart->setPFMode(axis == Axis::PowerFactor);
    return {chart, Trend(chart, series)};
}

Plot Plot::snapshot(ChartView* chart, const std::string& name,
                    std::function<std::vector<float>(const Reading&)> valuesOf) {
    chart->addSeries(name);
    return {chart,
            [chart, valuesOf = std::move(valuesOf)](Datasource&, const Selection&, const Reading& newest, Batch batch) {
                const std::vector<float> values = valuesOf(newest);
                for (size_t index = 0; index < values.size(); ++index)
                    chart->addEntry(index, values[index], 0);
                if (batch.whenCharted)
                    batch.whenCharted();
            }};
}
