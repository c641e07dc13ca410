#include "panels/common/Plot.h"

#include "engine/base/Log.h"
#include "engine/runtime/Slices.h"
#include "measurement/charts/SimpleTrendChartView.h"
#include "measurement/scenes/LiveScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace {

/// The usual step between the rows of a trend, so that a file of any steady pace is one line and a silence still
/// breaks it. It knows only the rows before the one in question, so that a page charts the same points whether its
/// rows come one by one, live, or all at once from a file or after a rotation.
class Pace {
public:
    /// Whether the line breaks before a row that comes `step` seconds after the one charted before it.
    bool breaksAt(RecordTime step) {
        if (step <= 0) // The clock was set back, and the chart breaks the line by itself as its time steps back.
            return false;
        const bool breaks = !_steps.empty() && step > SILENCE_FACTOR * _usualStep;
        remember(step);
        return breaks;
    }

private:
    /// A step more than this many times the usual one is a silence. A meter that reads every second leaves a second or
    /// two without a reading now and then, when one came garbled and was refused; any longer, and it was silent or
    /// measured something else.
    static constexpr RecordTime SILENCE_FACTOR = 3;
    /// The usual step is the median of these many, so that a few silences among them do not move it.
    static constexpr size_t STEPS = 9;

    void remember(RecordTime step) {
        _steps.push_back(step);
        if (_steps.size() > STEPS) {
            const RecordTime dropped = _steps.front();
            _steps.pop_front();
            if (dropped == step) // At a steady pace, as nearly always: the median stays, and a day is charted sooner.
                return;
        }
        _usualStep = median();
    }

    /// The lower one, while there are fewer steps than `STEPS`.
    RecordTime median() const {
        std::array<RecordTime, STEPS> sorted{};
        const auto end = std::ranges::copy(_steps, sorted.begin()).out;
        const auto middle = sorted.begin() + (_steps.size() - 1) / 2;
        std::nth_element(sorted.begin(), middle, end);
        return *middle;
    }

    std::deque<RecordTime> _steps;
    RecordTime _usualStep = 0; ///< The median of `_steps`.
};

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
        // The line stops at the last reading before the silence and takes up again at the first after it.
        if (_lastTime && _pace.breaksAt(time - *_lastTime)) {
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
    Pace _pace;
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
