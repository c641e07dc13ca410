/*
 * Feeds readings to the trend, wave and harmonics charts and checks what reaches the screen. A
 * test puts one chart on the stage, feeds it in batches, and then looks at it in two ways:
 * app.chart() gives the ranges, labels and points that the chart holds, while the painted widget
 * is searched for the colour of the first series. Counting separate stretches of that colour tells
 * whether lines are joined or broken. Mouse and wheel events go straight to the widget, as a
 * user's would. Environment variables that Qt reads at startup have to be set before the rig is
 * built.
 */
#include "database/Readings.h"
#include "measurement/charts/HarmonicsChartView.h"
#include "measurement/charts/SimpleTrendChartView.h"
#include "measurement/charts/WaveChartView.h"
#include "screens/dialogs/ModalLayer.h"
#include "tests/rig/AppRig.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gmock/gmock.h>

#include <cmath>
#include <numeric>

using namespace engine;
using host::AxisRange;
using host::ChartPoint;
using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

namespace {

constexpr const char* PATTERN = "yyyy/MM/dd HH:mm:ss";
constexpr QRgb FIRST_SERIES_COLOR = 0xff0072b2;

/// Shows a scene that holds only a chart of one series, over the upper half of the window.
template <class View>
View* showChart(AppRig& app, Transition transition = {}) {
    // Just one frame runs after the scene is replaced, so with a timed transition the caller gets
    // the chart while the transition is still under way.
    app.start();
    Scene* scene = Scene::create();
    const Rect screen = director().getVisibleRect();
    View* chart = scene->addChild(Node::create())->addChild(View::create(), screen.at(Anchor::Top), Anchor::Top);
    chart->setContentSize({screen.size.width, screen.size.height / 2});
    chart->addSeries("Current");
    director().replaceScene(scene, std::move(transition));
    app.frame();
    return chart;
}

/// One batch, at x = `first` and on.
void feed(ChartView& chart, const std::vector<float>& values, float first = 0) {
    // The counter is a float that goes up by one for each value, so a later batch continues an
    // earlier one only if the caller passes the right `first`.
    chart.beginUpdating();
    for (const float value : values)
        chart.addEntry(first++, value, 0);
    chart.endUpdating();
}

std::vector<float> ramp(size_t count) {
    std::vector<float> values(count);
    std::iota(values.begin(), values.end(), 0.0F);
    return values;
}

QWidget& nativeView(AppRig& app) {
    // The point in the middle of the width and a quarter of the way down is the centre of the
    // upper half, where showChart puts the chart. The chart must be showing, since childAt gives
    // null where there is no child.
    return *app.window().childAt(app.window().width() / 2, app.window().height() / 4);
}

/// The plot as it is painted, without the legend above it.
QImage paintedPlot(AppRig& app) {
    constexpr int LEGEND_HEIGHT = 24;
    // The frame lets the widget take up what was fed since the last one.
    app.frame();
    return nativeView(app).grab(nativeView(app).rect().adjusted(0, LEGEND_HEIGHT, 0, 0)).toImage();
}

/// The box round each stretch of pixel columns in which the series is painted, from left to right.
std::vector<QRect> marks(AppRig& app) {
    const QImage plot = paintedPlot(app);
    std::vector<QRect> boxes;
    for (int x = 0; x < plot.width(); ++x) {
        for (int y = 0; y < plot.height(); ++y) {
            // Only the exact colour counts, so pixels blended at the edge of a line neither widen
            // a box nor bridge a gap.
            if (plot.pixel(x, y) != FIRST_SERIES_COLOR)
                continue;
            // A box whose right edge is at x - 1 or x is still growing. One wholly empty column
            // ends it: after a box ending at 10, a pixel at 12 starts another.
            if (boxes.empty() || boxes.back().right() < x - 1)
                boxes.emplace_back();
            boxes.back() |= QRect(x, y, 1, 1);
        }
    }
    return boxes;
}

void sendMouse(AppRig& app, QEvent::Type type, QPointF at) {
    QMouseEvent event(type, at, at, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&nativeView(app), &event);
}

void turnWheel(AppRig& app, QPointF at, int steps) {
    QWheelEvent event(at, at, {}, {0, steps * QWheelEvent::DefaultDeltasPerStep}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&nativeView(app), &event);
}

} // namespace

TEST(ChartView, NeverCoversATransitionADialogOrAnotherScreen) {
    AppRig app;
    // The pointer keeps the chart alive after its scene is replaced, so the last check is about a
    // chart that has left the stage, not one that was destroyed.
    const Ptr<ChartView> chart = showChart<WaveChartView>(app, Transition::fade(1));
    EXPECT_FALSE(app.chart());
    app.settle();
    EXPECT_TRUE(app.chart());

    auto* dialog = director().getRunningScene()->addChild(btframework::ModalLayer::create());
    app.frame();
    EXPECT_FALSE(app.chart());
    dialog->close();
    app.frame();
    EXPECT_TRUE(app.chart());

    // Hiding the parent has to hide the native widget too, which isn't drawn as part of the scene.
    // Each round ends visible, ready for the next node.
    for (Node* node : {static_cast<Node*>(chart), chart->getParent()}) {
        for (const bool visible : {false, true}) {
            node->setVisible(visible);
            app.frame();
            EXPECT_EQ(app.chart().has_value(), visible);
        }
    }

    director().replaceScene(Scene::create());
    app.frame();
    EXPECT_FALSE(app.chart()) << "though the widget is still alive";
}

TEST(ChartView, FollowsItsWidgetOnADenseScreenAndRestsWhenNothingChanges) {
    // Qt reads the factor when the application object is made, so this has to come before the rig.
    qputenv("QT_SCALE_FACTOR", "2");
    AppRig app;
    ChartView* chart = showChart<SimpleTrendChartView>(app);
    EXPECT_EQ(nativeView(app).geometry(), QRect(0, 0, 540, 480));
    chart->getParent()->setPosition({0, -director().getVisibleRect().size.height / 8});
    feed(*chart, {1, 2});
    app.wait(1);
    // The widget is 540 by 480 in Qt's units, which is 1080 by 960 pixels at a factor of 2. Moving
    // the parent down by an eighth of the screen puts the top at 240.
    EXPECT_EQ(app.chart()->rect, (Rect{{0, 240}, {1080, 960}}));

    EXPECT_EQ(app.countPaints(0.5), 0);

    chart->removeFromParent();
    app.frame();
    EXPECT_THAT(app.window().findChildren<QWidget*>(), testing::IsEmpty());
}

TEST(ChartView, CarriesOnWithoutThePlatformsClass) {
    // No rig is started, and of the helper's methods only clear is defined. The chart thus never
    // gets a real id, and its one call arrives with -1.
    std::vector<int> ids;
    platform::Class helper{"app.ampello.lib.WaveChartViewHelper"};
    helper.define("clear", [&](int id) { ids.push_back(id); });
    WaveChartView* chart = WaveChartView::create();
    feed(*chart, {1});
    chart->clear();
    drainAutoreleasePool();
    EXPECT_THAT(ids, ElementsAre(-1));
}

TEST(TrendChart, SpecialValuesAreGapsAndAPointBetweenThemShows) {
    AppRig app;
    ChartView* chart = showChart<SimpleTrendChartView>(app);
    feed(*chart, {NO_VALUE});
    EXPECT_EQ(marks(app).size(), 0U);
    feed(*chart, {230}, 1);
    EXPECT_EQ(marks(app).size(), 1U);
    // The entries now run from x = 0 to 10. The gaps leave 230 alone, the pair of 231, 232 alone
    // and the pair of 230, which makes four marks.
    feed(*chart, {OVER_RANGE_VALUE, 231, 231, UNDER_RANGE_VALUE, 232, -INFINITY, NAN, 230, 230}, 2);
    // Neither an entry with no position nor one for a series that was never added is kept, so the
    // count stays at 11.
    chart->addEntry(NAN, 1, 0);
    chart->addEntry(0, 1, 1);
    EXPECT_EQ(marks(app).size(), 4U);
    EXPECT_EQ(app.chart()->points[0].size(), 11U);
    EXPECT_NEAR(app.chart()->yRange.lower, 229.7, 0.25);
    EXPECT_NEAR(app.chart()->yRange.upper, 232.3, 0.25);
}

TEST(TrendChart, OneSecondsPeakShowsInADayFullOfGaps) {
    AppRig app;
    ChartView* chart = showChart<SimpleTrendChartView>(app);
    std::vector<float> day(86'400, 5);
    // Every even second is a gap, so each reading stands alone with no neighbour to draw a line
    // to. The peak at the odd index 40,001 is a real reading.
    for (size_t i = 0; i < day.size(); i += 2)
        day[i] = UNDER_RANGE_VALUE;
    day[40'001] = 50;
    feed(*chart, day);
    const auto painted = marks(app);
    // Many readings share each pixel column, so the isolated points close up into a single
    // stretch. Thinning them out carelessly would lose the peak and with it the height.
    ASSERT_EQ(painted.size(), 1U);
    EXPECT_GT(painted[0].height(), nativeView(app).height() * 2 / 3);
}

TEST(TrendChart, AxesReadTheSameInAnyZoneAndLocaleAndSurviveAClockSetBack) {
    AppRig app;
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // The C library takes up the changed TZ here.
    tzset();
    QLocale::setDefault(QLocale::German);
    auto* chart = showChart<SimpleTrendChartView>(app);
    chart->setPFMode(true);
    chart->setBaseDatetime("2024/03/31 02:29:50", PATTERN); // An hour which that zone skipped.
    feed(*chart, std::vector(600, 1.0F));
    // This batch starts 3000 seconds before the base time, at 01:39:50, though it is fed after the
    // one that ends at 02:39:49. The axis therefore spans both 02:00 and 02:30.
    feed(*chart, std::vector(600, -1.0F), -3000);

    const host::ChartState state = *app.chart();
    EXPECT_EQ(state.baseTime, "2024/03/31 02:29:50");
    EXPECT_THAT(state.xLabels, IsSupersetOf({"02:00", "02:30"}));
    // The German locale would write this label with a comma.
    EXPECT_THAT(state.yLabels, Contains("-1.0"));
    EXPECT_EQ(state.yRange, (AxisRange{-1, 1}));
    EXPECT_EQ(marks(app).size(), 2U) << "no line runs back in time";
}

TEST(TrendChart, FollowsTheNewestReadingUntilZoomedAndAgainAfterADoubleClick) {
    AppRig app;
    ChartView* chart = showChart<SimpleTrendChartView>(app);
    const auto dragLeft = [&] {
        sendMouse(app, QEvent::MouseButtonPress, {300, 200});
        sendMouse(app, QEvent::MouseMove, {200, 200});
        sendMouse(app, QEvent::MouseButtonRelease, {200, 200});
    };
    feed(*chart, {0}, -1);
    app.frame();
    // With a single reading on the chart this step must not count as a zoom, or the chart would
    // stop following the thousand readings that come next.
    turnWheel(app, {300, 200}, 1);
    feed(*chart, ramp(1000));
    EXPECT_GT(app.chart()->xRange.upper, 999) << "there was nothing to zoom into";
    dragLeft();
    feed(*chart, {0}, 1100);
    EXPECT_GT(app.chart()->xRange.upper, 1100) << "there was nowhere to pan to";

    turnWheel(app, {300, 200}, 10);
    const host::ChartState zoomed = *app.chart();
    EXPECT_LT(zoomed.xRange.upper - zoomed.xRange.lower, 300);
    EXPECT_LT(zoomed.yRange.upper - zoomed.yRange.lower, 350);
    feed(*chart, {0}, 1200);
    // Once zoomed, the chart keeps its range although a newer reading has come in.
    EXPECT_EQ(app.chart()->xRange, zoomed.xRange);
    dragLeft();
    EXPECT_GT(app.chart()->xRange.lower, zoomed.xRange.lower + 10);

    sendMouse(app, QEvent::MouseButtonDblClick, {300, 200});
    EXPECT_LT(app.chart()->xRange.lower, 0);
    EXPECT_GT(app.chart()->xRange.upper, 1200);
}

TEST(WaveChart, EachBatchReplacesTheLast) {
    AppRig app;
    auto* chart = showChart<WaveChartView>(app);
    feed(*chart, {100, -100, 100, -100});
    feed(*chart, {2, -1});
    EXPECT_THAT(app.chart()->points[0], ElementsAre(ChartPoint{0, 2}, ChartPoint{1, -1}));
    EXPECT_EQ(app.chart()->xRange, (AxisRange{0, 1}));
    // The axis reaches well below the smallest value of -1, to about the largest magnitude with 15
    // percent added: 2 x 1.15 = 2.3. Had the first batch lingered, it would reach past -100.
    EXPECT_NEAR(app.chart()->yRange.lower, -2.3, 0.25);
    chart->clear();
    EXPECT_EQ(marks(app).size(), 0U);
}

TEST(HarmonicsChart, LabelsEveryOrderAndCopesWithZerosInLogMode) {
    AppRig app;
    auto* chart = showChart<HarmonicsChartView>(app);
    feed(*chart, ramp(HARMONIC_ORDERS));
    // The ramp begins with 0, which has no bar to paint, so one order fewer than the total shows.
    EXPECT_EQ(marks(app).size(), HARMONIC_ORDERS - 1U);
    const auto labels = app.chart()->xLabels;
    ASSERT_EQ(std::ssize(labels), HARMONIC_ORDERS);
    EXPECT_EQ(labels.front(), "1");
    EXPECT_EQ(labels.back(), "30");

    chart->setLogMode(true);
    // Zero has no logarithm and the over-range value is no reading, which leaves bars for 230, 0.1
    // and 1. The labels run on to 1000, the decade above 230.
    feed(*chart, {230, 0, 0.1F, OVER_RANGE_VALUE, 1});
    EXPECT_EQ(marks(app).size(), 3U);
    EXPECT_THAT(app.chart()->yLabels, IsSupersetOf({"0.1", "1", "10", "100", "1000"}));
    feed(*chart, {0, 0});
    EXPECT_EQ(marks(app).size(), 0U);
    // A logarithmic axis needs a lower end above zero even when there is nothing to show.
    EXPECT_GT(app.chart()->yRange.lower, 0);
}
