/*
 * Times how long a trend chart takes to show its readings, first when it is filled in one go and
 * then when a single reading joins the full chart. The measurement builds a fresh NoisyTrend for
 * 400, 3,600 and 86,400 readings, and that trend's running x lets each timing carry on where the
 * last one stopped. The fastest of nine single readings has to fit into a sixtieth of a second.
 */
#include "benchmarks/Scorecard.h"
#include "engine/base/Format.h"
#include "measurement/charts/SimpleTrendChartView.h"
#include "tests/rig/AppRig.h"

#include <random>

using namespace engine;

namespace {

constexpr int SERIES = 5;
constexpr int DAY = 86'400;
constexpr int ROUNDS = 9;
constexpr double FRAME = 1 / 60.0;

/// A trend of the worst readings there are to draw: every series jumps about over the chart's whole height.
class NoisyTrend {
public:
    explicit NoisyTrend(AppRig& app) : _app(app) {
        Scene* scene = Scene::create();
        const Rect screen = director().getVisibleRect();
        _chart->setContentSize({screen.size.width, screen.size.height / 2});
        scene->addChild(_chart, screen.center());
        for (int series = 0; series < SERIES; ++series)
            _chart->addSeries(format("Series %d", series));
        _chart->setBaseDatetime("2024/03/05 14:07:09", "yyyy/MM/dd HH:mm:ss");
        director().replaceScene(scene);
        app.settle();
    }

    /// The time from the first entry to the painted chart.
    double timeReadings(int count) {
        const double seconds = secondsFor([&] {
            _chart->beginUpdating();
            // _x outlives the call, so no x is entered twice: a fill of 400 uses 0 to 399, and the
            // next reading gets 400.
            for (int i = 0; i < count; ++i, ++_x) {
                for (int series = 0; series < SERIES; ++series)
                    _chart->addEntry(_x, _noise(_random), series);
            }
            _chart->endUpdating();
            _app.frame();
        });
        require(_app.chart() && _app.chart()->xRange.upper >= _x - 1, "the chart shows the newest reading");
        return seconds;
    }

private:
    AppRig& _app;
    SimpleTrendChartView* _chart = SimpleTrendChartView::create();
    float _x = 0;
    // Seeded by default, so each trend draws the same noise and runs can be compared.
    std::minstd_rand _random;
    std::uniform_real_distribution<float> _noise{10, 20};
};

const Measurement TREND_CHART("TrendChart", [](Scorecard& card) {
    AppRig app;
    app.start();
    for (const int held : {400, 3600, DAY}) {
        NoisyTrend trend(app);
        const double filling = trend.timeReadings(held);
        double best = INFINITY;
        for (int round = 0; round < ROUNDS; ++round)
            best = std::min(best, trend.timeReadings(1));
        card.atMost(FRAME, {format("a point on a noisy chart of %d x %d", SERIES, held), best});
        if (held == DAY)
            card.atMost(0.25, {"fill a chart with a day", filling});
    }
});

} // namespace
