// What the screens cost, in the real app off-screen.

#include "benchmarks/Scorecard.h"
#include "core/context/BTContext.h"
#include "core/text/StringUtils.h"
#include "database/Datasource.h"
#include "engine/base/Files.h"
#include "panels/common/PassFailPage.h"
#include "screens/dialogs/ModalLayer.h"
#include "tests/rig/AppRig.h"
#include "tests/rig/SampleFiles.h"

#include <malloc.h>
#include <set>

using namespace engine;
using btframework::BTContext;
using btframework::BTData;
using btframework::StringUtils;

namespace {

constexpr double FRAME = 1 / 60.0;
constexpr int DAY = 86400;

/// The work of the slowest frame in each half second, in which one reading arrives; of these, the ninth of ten.
double frameWithAReading(AppRig& app) {
    std::vector<double> slowest(100);
    for (double& seconds : slowest) {
        // Frames of a whole polling interval, so that one frame takes a reading all the way from bytes to paint.
        for (int poll = 0; poll < 5; ++poll)
            seconds = std::max(seconds, secondsFor([&] { app.frame(0.1); }));
    }
    std::ranges::sort(slowest);
    return slowest[slowest.size() * 9 / 10];
}

int paintsInTenSeconds(AppRig& app) {
    app.wait(1);
    return app.countPaints(10);
}

double frameWhileScrolling(AppRig& app, const std::string& model) {
    constexpr int FRAMES = 400;
    app.tap(model + "BT");
    const double seconds = secondsFor([&] {
        for (int frame = 0; frame < FRAMES; ++frame) {
            app.turnWheel({240, 400}, frame / 40 % 2 ? 0.25f : -0.25f);
            app.frame();
        }
    });
    app.tap("Models");
    return seconds / FRAMES;
}

/// Frames that last as long as their work, as the real app's do: a frame after one that held the thread for a second is
/// a second long, and the meter's lines of that second all arrive in it.
class RealFrames {
public:
    explicit RealFrames(AppRig& app) : _app(app) {}

    /// Gives how long the frame's work took.
    double frame() {
        const double seconds = secondsFor([&] { _app.frame(_next); });
        hold(seconds);
        return seconds;
    }
    void run(double seconds) {
        for (double passed = 0; passed < seconds; passed += _next)
            frame();
    }
    /// After work on the thread between frames.
    void hold(double seconds) { _next = std::max(FRAME, seconds); }

private:
    AppRig& _app;
    double _next = FRAME;
};

RecordTime recordTimeNow() {
    return *parseDateTime(StringUtils::formatDatetime("%d/%02d/%02d,%02d:%02d:%02d", Clock::localTime()));
}

/// The seconds from `first` up to `last` that have no row in the file.
int secondsMissing(const std::string& fileText, RecordTime first, RecordTime last) {
    std::set<RecordTime> seconds;
    for (const std::string& line : StringUtils::split(fileText, "\r\n")) {
        if (const auto time = parseDateTime(line); time && *time >= first && *time <= last)
            seconds.insert(*time);
    }
    return int(last - first + 1) - int(seconds.size());
}

double megabytesInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / 1e6;
}

const Measurement HARMONICS("ReadingOnHarmonicsMaxMin", [](Scorecard& card) {
    AppRig app;
    app.meter().turnDial(simulator::Function::HARM);
    app.connect();
    app.tap("Max/Min");
    app.wait(3);
    require(app.chart() && app.chart()->names.size() == 4, "the max/min/average page is on show");
    card.atMost(FRAME, {"a reading on the harmonics max/min page, bytes to paint", frameWithAReading(app)});
});

const Measurement LONG_TREND("ReadingOnADaysTrend", [](Scorecard& card) {
    AppRig app;
    app.connect();
    app.tap("Max/Min");
    app.wait(DAY + 10);
    require(app.chart() && app.chart()->points.size() == 5 && app.chart()->points[4].size() >= DAY,
            "the chart holds a day in five series");
    card.atMost(FRAME, {"a reading on a day's trend in five series, bytes to paint", frameWithAReading(app)});
});

const Measurement PASS_FAIL("ReadingOnPowerPassFail", [](Scorecard& card) {
    AppRig app;
    // Each reading is judged against seven limits, read from the settings; other keys have grown the file.
    std::string settings = "[General]\n";
    while (settings.size() < 10'000'000)
        settings += format("other.key%06zu=%s\n", settings.size(), std::string(100, 'x').c_str());
    app.writeFile(Files::getWritablePath() + "settings.ini", settings);
    app.meter().turnDial(simulator::Function::WATT);
    app.connect();
    app.tap("Pass/Fail");
    app.wait(3);
    require(!app.findAll<PassFailPage>().empty(), "the pass/fail page is on show");
    card.atMost(FRAME, {"a reading on the power pass/fail page, beside a 10 MB settings file", frameWithAReading(app)});
});

const Measurement SCROLLING("Scrolling", [](Scorecard& card) {
    AppRig app;
    for (const auto& [model, files] : {std::pair{"5810", 1000}, {"5812", 20}}) {
        for (int file = 0; file < files; ++file)
            app.writeFile(app.dataPath(model, format("%d.csv", file)), currentTrendFile(model, 10));
    }
    app.start();
    app.tap("Saved data");
    const auto [many, few] = bestOf(
        3, [&] { return frameWhileScrolling(app, "5810"); }, [&] { return frameWhileScrolling(app, "5812"); });
    card.atMostTimes(1.5, {"a frame while scrolling 1,000 data sets", many}, {"with 20", few});
});

const Measurement IDLE("Idle", [](Scorecard& card) {
    AppRig app;
    app.writeFile(app.dataPath("5810", "trend.csv"), currentTrendFile("5810", 60));
    app.start();
    int paints = paintsInTenSeconds(app);
    app.tap("trend.csv");
    paints += paintsInTenSeconds(app);
    app.back();
    app.connect();
    require(paintsInTenSeconds(app) > 0, "new readings are painted");
    app.meter().withholdReadings();
    paints += paintsInTenSeconds(app);
    card.atMost(0, {"an unchanging tab, viewer and live trend, 10 s each", double(paints), "repaints"});
});

const Measurement SHIFT("EightHoursLive", [](Scorecard& card) {
    constexpr int SECONDS = 8 * 3600;
    AppRig app;
    app.connect();
    for (int second = 0; second < 1800; ++second) // The caches of text and of the database fill first.
        app.wait(1);
    const auto chartMegabytes = [&] {
        return double(app.chart()->points.at(0).size() * sizeof(host::ChartPoint)) / 1e6;
    };
    const double chartBefore = chartMegabytes(), before = megabytesInUse();
    for (int second = 0; second < SECONDS; second += 10)
        app.wait(10);
    const double growth = megabytesInUse() - before;

    app.saveAs("shift.csv");
    const auto lines = btframework::StringUtils::split(app.readFile(app.dataPath("5810", "shift.csv")), "\r\n");
    const auto rows = std::ranges::count_if(lines, [](const std::string& line) { return line.starts_with("2024/"); });
    const auto elapsed = btframework::StringUtils::split(btframework::StringUtils::split(lines.end()[-2])[2], ":");
    const int lastSecond = toInt(elapsed[0]) * 3600 + toInt(elapsed[1]) * 60 + toInt(elapsed[2]);
    require(lastSecond > SECONDS, "the file spans the eight hours");

    card.atMost(0, {"eight hours live: missing from the saved file", double(lastSecond + 1 - rows), "seconds"});
    // A growing array holds up to twice what is in it.
    card.atMostTimes(2.5, {"eight hours live: growth of the heap", growth, "MB"},
                     {"the chart's new points", chartMegabytes() - chartBefore, "MB"});
});

const Measurement SAVE_WHILE_LIVE("SaveWhileLive", [](Scorecard& card) {
    constexpr int ROWS = 8 * 3600;
    AppRig app;
    app.meter().turnDial(simulator::Function::HARM);
    app.connect();
    app.tap("Max/Min");
    app.wait(3);
    BTData* live = BTContext::getInstance()->data;
    const Selection selection{Table::HARM_MMA, live->getSerialNo(), "ACA"};

    // The hours before, as if this measurement had begun with them.
    Sandbox::writeFile(app.documents() + "/earlier/5810/hours.csv",
                       harmonicsMaxMinFile(selection.serial, ROWS, recordTimeNow() - 10));
    Datasource5810BT other;
    require(other.open("ZAN5810BT.db", false), "a second connection opens");
    BTData* earlier = BTData::create("5810", "ZAN5810BT", "hours.csv", app.documents() + "/earlier/");
    require(other.importFile(earlier).rows == ROWS, "the hours are stored");
    RealFrames frames(app);
    frames.run(5);

    // The same save in one call, by the second connection: it holds the thread for all of its time.
    const RecordTime heldAt = recordTimeNow();
    const double oneCall =
        secondsFor([&] { require(other.exportFile(selection, "one call.csv", "", live), "the save in one call"); });
    frames.hold(oneCall);
    frames.run(10);

    app.tapPicture("save_b.png");
    app.fill(0, "eight hours.csv");
    const RecordTime savedAt = recordTimeNow();
    const Vec2 ok = app.findText("OK")->getBoundsInScene().center();
    app.press(ok);
    double longest = secondsFor([&] { app.release(ok); });
    frames.hold(longest);
    while (app.has<btframework::ModalBusy>())
        longest = std::max(longest, frames.frame());
    frames.run(10);
    require(std::ranges::count(app.readFile(app.dataPath("5810", "eight hours.csv")), '\n') > ROWS,
            "the save holds the hours");

    const RecordTime end = recordTimeNow() - 1;
    app.saveAs("live.csv");
    const std::string liveFile = app.readFile(app.dataPath("5810", "live.csv"));
    card.atMost(0.05, {"the longest frame while saving 8 hours of HARM/ACA/MAX-MIN live", longest},
                {"the save in one call", oneCall});
    card.atMost(0,
                {"seconds missing from the live file around that save", double(secondsMissing(liveFile, savedAt, end)),
                 "seconds"},
                {"around the save in one call", double(secondsMissing(liveFile, heldAt, savedAt - 1)), "seconds"});
});

} // namespace
