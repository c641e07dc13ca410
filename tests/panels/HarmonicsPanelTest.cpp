/*
 * Checks the harmonics page, live and from files: levels and rates, trend and bars, the scrolled
 * list and the fundamental frequency. The fixture sends one numbered spectrum before each test, so
 * a value shown tells which field it came from. Later steps often build on earlier ones, because
 * the chosen row, the percent mode and the frequency outlast a tap and in part even a change of
 * file.
 */
#include "panels/HarmonicsPanel.h"

#include "core/context/BTContext.h"
#include "tests/panels/PanelRig.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Order n has the level n + 3 and the rate n + 33.
class Harmonics : public testing::Test {
protected:
    Harmonics() { app.send("HARM,NORMAL,ACA" + counting(63)); }

    PanelRig app{Function::HARM};
};

} // namespace

TEST_F(Harmonics, PercentModeListsRatesWhileTheTrendKeepsToLevels) {
    // Order 5 has the level 8, which the chart keeps, and the rate 38, which the list shows in
    // percent mode.
    app.tap("5:");
    app.tap("%");
    EXPECT_THAT(app.rows(), testing::IsSupersetOf({"Current|1.000A|", "5:|38.0%|"}));
    EXPECT_THAT(app.shownChart().names, ElementsAre("5:"));
    EXPECT_THAT(app.lastPoints(), ElementsAre(8));
    // Choosing a row or the percent mode only changes the display; the meter is asked for nothing.
    EXPECT_THAT(app.takeCommands(), IsEmpty());

    app.tap("Max/Min");
    app.send("HARM,MMA,ACA" + counting(252));
    // The rates follow the 12 leading values and the 120 levels, so order 5 is the 137th value,
    // with Max, Min and Avg 30 apart.
    EXPECT_THAT(app.rows(), Contains("5:|137.0%|Max|167.0%|Min|197.0%|Avg|227.0%|"));
    EXPECT_THAT(app.lastPoints(), ElementsAre(17, 47, 77, 107));
}

TEST_F(Harmonics, BarsShowTheNewestSpectrumAsLevelsOrRates) {
    // One series of thirty bars from x = 0, each one higher than the last. The first is order 1: 4
    // as a level, 34 as a rate.
    const auto expectBars = [&](float first, bool logMode) {
        std::vector<host::ChartPoint> bars;
        for (int index = 0; index < 30; ++index)
            bars.push_back({float(index), first + index});
        EXPECT_THAT(app.shownChart().points, ElementsAre(bars));
        EXPECT_EQ(app.shownChart().logMode, logMode);
    };
    app.tap("Bar graph");
    // Drops whatever the change to the bars sent, so that the check below covers only the percent
    // and log modes.
    app.takeCommands();
    expectBars(4, false);
    app.tap("%");
    expectBars(34, false);
    app.tap("Log");
    expectBars(34, true);
    EXPECT_THAT(app.takeCommands(), IsEmpty());

    app.tap("THD-F");
    app.tap("Trend");
    EXPECT_THAT(app.shownChart().names, ElementsAre("Current")) << "the rows beside the bars choose nothing";
}

TEST_F(Harmonics, TheListStaysWhereItWasScrolledAndAnyOtherShowsTheChartedRow) {
    app.turnWheel(app.list().getBoundsInScene().center(), -19);
    // Where the row stands after scrolling. The tap must not move it, though it changes the
    // charted row.
    const engine::Rect place = app.findText("25:")->getBoundsInScene();
    app.press(place.center());
    app.release(place.center());
    app.frame();
    EXPECT_EQ(app.findText("25:")->getBoundsInScene(), place);
    EXPECT_FALSE(app.isWaiting()) << "the very next frame has the readings";
    EXPECT_THAT(app.lastPoints(), ElementsAre(28));

    app.rotate();
    // Turning the screen lays the page out anew; the row with the chart mark must then lie within
    // the list.
    EXPECT_TRUE(app.list().containsScenePoint(app.findPicture("chart_act.png")->getBoundsInScene().center()));
}

TEST_F(Harmonics, AFileKeepsTheFundamentalFrequencyAndItsOwnKind) {
    EXPECT_TRUE(app.shows("50Hz"));
    app.meter().behave();
    app.meter().changeSettings({.sixtyHertz = true});
    app.wait(2);
    app.tap("ACV");
    app.wait(2);
    EXPECT_TRUE(app.shows("60Hz"));
    app.saveAs("voltage.csv");

    // The live page goes back to 50 Hz and to current, so that a file showing those would be
    // showing what the live page left behind.
    app.meter().changeSettings({});
    app.wait(2);
    app.tap("ACA");
    app.tap("Max/Min");
    app.wait(2);
    EXPECT_TRUE(app.shows("50Hz"));
    app.back();

    app.openRecent("voltage.csv");
    EXPECT_TRUE(app.shows("60Hz"));
    EXPECT_FALSE(app.shows("ACA"));
    EXPECT_THAT(app.shownChart().names, ElementsAre("Voltage"));
    app.tap("Bar graph");
    EXPECT_EQ(app.shownChart().kind, host::ChartKind::Harmonics);
}

TEST_F(Harmonics, TakeTheFundamentalFrequencyFromTheFirstCharacterOfAnAcceptedAnswerToItsQuery) {
    HarmonicsPanel& panel = *app.findAll<HarmonicsPanel>().at(0);
    const auto frequencyShown = [&] {
        for (const engine::Label* label : app.findAll<engine::Label>()) {
            if (label->getName() == "Hz")
                return label->getString();
        }
        return std::string("no frequency label");
    };
    // The order matters, as a reply that is not accepted leaves the text of the one before it:
    // from "BG,0" to "B3,0,0" it stays 60Hz. A first character of 0 or 1 gives 50Hz or 60Hz, any
    // other value shows as it came, and an empty value clears the text.
    const std::pair<const char*, const char*> replies[] = {
        {"BG,0,0", "50Hz"}, {"BG,0,1.5", "60Hz"}, {"BG,0,2", "2"},  {"BG,0,0x", "50Hz"},
        {"BG,0,", ""},      {"BG,0,1", "60Hz"},   {"BG,0", "60Hz"}, {"BG,1,0", "60Hz"},
        {"BA,0,0", "60Hz"}, {"B3,0,0", "60Hz"},   {"BG,0,x1", "x1"}};
    for (const auto& [reply, text] : replies) {
        panel.onReceived(reply);
        EXPECT_EQ(frequencyShown(), text) << reply;
        // The shared data must hold the same text as the label.
        EXPECT_EQ(btframework::BTContext::getInstance()->data->extInfo, text) << reply;
    }
}

TEST_F(Harmonics, AMaxMinFileKeepsItsViewThroughTapsAndAPlainFileOpensOnTheTrend) {
    app.saveAs("plain.csv");
    app.tap("Max/Min");
    app.send("HARM,MMA,ACA" + counting(252));
    app.saveAs("mma.csv");
    app.back();

    app.openRecent("mma.csv");
    app.tap("%");
    app.tap("3:");
    // A Max/Min file has no tab that leads to the plain trend, and taps on other things must not
    // bring one up.
    EXPECT_FALSE(app.showsPicture("tab_trend_0.png"));
    EXPECT_THAT(app.shownChart().names, ElementsAre("3:", "Max", "Min", "Avg"));
    // Order 3 is the 15th value as a level and the 135th as a rate.
    EXPECT_THAT(app.lastPoints(), ElementsAre(15, 45, 75, 105)) << "levels, while the list shows rates";
    EXPECT_THAT(app.rows(), Contains("3:|135.0%|Max|165.0%|Min|195.0%|Avg|225.0%|"));
    app.back();

    app.openRecent("plain.csv");
    EXPECT_TRUE(app.showsPicture("tab_harm_0.png"));
    // The row chosen in the other file is still chosen here; its level is 3 + 3 = 6.
    EXPECT_THAT(app.shownChart().names, ElementsAre("3:"));
    EXPECT_THAT(app.lastPoints(), ElementsAre(6));
}
