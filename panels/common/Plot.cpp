#include "panels/common/Plot.h"

#include "measurement/charts/SimpleTrendChartView.h"
#include "measurement/scenes/LiveScene.h"

namespace {

class Trend {
public:
    Trend(SimpleTrendChartView* chart, const Row& series) : _chart(chart) {
        for (const Cell& cell : series) {
            chart->addSeries(cell.title);
            _fields.push_back(cell.field);
        }
    }

    void operator()(Datasource& datasource, const Selection& news, const Reading&) {
        datasource.selectFields(news, _fields, std::bind_front(&Trend::addRow, this));
    }

private:
    void addRow(RecordTime time, std::span<const float> values) {
        if (!_baseTime) {
            _baseTime = time;
            _chart->setBaseDatetime(LiveScene::sec2timestamp(time), "yyyy/MM/dd HH:mm:ss");
        }
        // Negative once the clock has been set back to before the first row.
        const float seconds = time - *_baseTime;
        for (int series = 0; series < std::ssize(values); ++series)
            _chart->addEntry(seconds, values[series], series);
    }

    engine::Ptr<SimpleTrendChartView> _chart;
    std::vector<ReadingField> _fields;
    std::optional<RecordTime> _baseTime;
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
    return {chart, [chart, valuesOf = std::move(valuesOf)](Datasource&, const Selection&, const Reading& newest) {
                const std::vector<float> values = valuesOf(newest);
                for (size_t index = 0; index < values.size(); ++index)
                    chart->addEntry(index, values[index], 0);
            }};
}
