// What it costs to make a panel anew over a day of rows, as every tap on a row does.

#include "benchmarks/Scorecard.h"
#include "benchmarks/Tapping.h"
#include "database/Datasource.h"
#include "tests/rig/AppRig.h"

#include <algorithm>

namespace {

constexpr int DAY = 86'400;
constexpr RecordTime START = 1'236'000'000;

/// Puts a day of max/min/average rows into the running measurement's database.
void storeADay(const std::string& heading, Table table) {
    std::string fields = "DATA," + heading;
    for (size_t column = 0; column < schemaOf(table).values.size(); ++column)
        fields += engine::format(",%.3f", 1 + 0.037 * column);
    Datasource5810BT source;
    require(source.open(false), "the database opens");
    for (int second = 0; second < DAY; ++second)
        require(source.add("#DEMO01", formatDateTime(START + second) + fields), "every row is stored");
}

void showADay(AppRig& app, simulator::Function function, const std::string& heading, Table table) {
    app.meter().turnDial(function);
    app.connect();
    storeADay(heading, table);
    app.tap("Max/Min");
    app.wait(2);
}

/// From the tap until the new chart holds the day, which it reads a stretch in each frame: the whole time, and the
/// longest frame.
std::pair<double, double> timeTapOnRow(AppRig& app, const std::string& title) {
    const engine::Vec2 place = app.findText(title)->getBoundsInScene().center();
    const auto holdsTheDay = [&] {
        return app.chart() && app.chart()->names.at(0) == title && app.chart()->points.at(3).size() > DAY;
    };
    const auto timed = timeTapUntil(app, place, holdsTheDay, 1000);
    require(holdsTheDay(), "a new chart holds the day");
    return timed;
}

void chartAnotherRow(Scorecard& card, AppRig& app, const std::string& title, const std::string& kind, double limit) {
    const auto [whole, longest] = timeTapOnRow(app, title);
    card.atMost(limit, {"chart another row of a day of " + kind, whole});
    card.atMost(0.05, {"the longest frame meanwhile", longest});
}

const Measurement CURRENT("Panel/Current", [](Scorecard& card) {
    AppRig app;
    showADay(app, simulator::Function::ACA, "ACA,MMA", Table::RMS_MMA);
    chartAnotherRow(card, app, "Frequency", "ACA/MAX-MIN", 0.25);
});

const Measurement HARMONICS("Panel/Harmonics", [](Scorecard& card) {
    AppRig app;
    showADay(app, simulator::Function::HARM, "HARM,MMA,ACA", Table::HARM_MMA);
    chartAnotherRow(card, app, "THD-F", "HARM/ACA/MAX-MIN", 1);

    app.meter().withholdReadings();
    app.tap("ACV");
    require(!app.chart(), "the page waits for its first row");
    card.atMost(1 / 60.0, {"a poll that waits for voltage after that day", secondsFor([&] { app.frame(0.1); })});
});

} // namespace
