/*
 * Feeds the power panel lines of different wirings and modes and checks which page, rows and chart
 * it makes of them. The third field of a line names the wiring, and a change of it can replace the
 * rows, the tabs and the page. The tests mostly inject their own lines, with values that count
 * upwards, so that a number on the page tells its field. Where the panel needs the meter in
 * another mode, the commands that it sent are checked too.
 */
#include "core/text/LocalizedString.h"
#include "tests/panels/PanelRig.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Power, FollowsTheWiringAndNeverShowsTheRowsOfAnother) {
    PanelRig app(Function::WATT);
    app.tap("Max/Min");
    // Seven quantities with four values each make 28.
    app.send("WATT,MMA,1P2W" + counting(28));
    app.takeCommands();

    app.send("WATT,NORMAL,3P3W" + counting(7));
    // The reading is of another wiring and not of the statistics mode. The page therefore drops
    // the old numbers, keeps the titles, and asks the meter for statistics again.
    EXPECT_TRUE(app.isWaiting());
    EXPECT_THAT(app.rows(), Contains("Current|Max|Min|Avg|"));
    EXPECT_THAT(app.takeCommands(), ElementsAre("BA,0,1,"));

    app.send("WATT,MEAS,3P3W-UNB,1st,1A,2V,3kW");
    // The line carries the first phase alone, so the total and the second phase stay dashes.
    EXPECT_THAT(app.rows(), Contains("Active power|----   |Active power1|3.000kW  |Active power2|----   |"));
    EXPECT_FALSE(app.shows("Trend"));

    app.send("WATT,NORMAL,3P4W" + counting(7));
    // One point, at second 0 with the value 1: the chart begins anew and takes over nothing from
    // the other wirings.
    EXPECT_THAT(app.shownChart().points, ElementsAre(ElementsAre(host::ChartPoint{0, 1})));
    EXPECT_TRUE(app.showsPicture("tab_trend_1.png"));
}

TEST(Power, AnUnbalancedPageChartsNothingForARowThatItLacks) {
    PanelRig app(Function::WATT);
    EXPECT_FALSE(app.shownChart().pfMode);
    app.tap("Power factor");
    EXPECT_TRUE(app.shownChart().pfMode);

    app.send("WATT,MEAS,3P3W-UNB,1st,1A,2V,3kW");
    // This page has no row for the power factor, so neither a series nor the mark of a charted row
    // is left, while the measured values are still listed.
    EXPECT_THAT(app.shownChart().names, IsEmpty());
    EXPECT_FALSE(app.showsPicture("chart_act.png"));
    EXPECT_TRUE(app.shows("2.000V   "));

    app.send("WATT,MEAS,3P4W-UNB,1st,1A,2V,3kW");
    // The choice made before the change of wiring was kept, and applies again as soon as a page
    // has that row.
    EXPECT_THAT(app.shownChart().names, ElementsAre("Power factor"));
    EXPECT_TRUE(app.shownChart().pfMode);

    app.rotate();
    app.tap("Voltage1");
    EXPECT_THAT(app.shownChart().names, ElementsAre("Voltage1", "Voltage2", "Voltage3"));
    EXPECT_THAT(app.rows(), Contains("Voltage1|2.000V   |Voltage2|----   |Voltage3|----   |"));
}

TEST(Power, AnUnbalancedMeasurementInStandbyHasNothingToSave) {
    PanelRig app(Function::WATT);
    app.send("WATT,STBY,3P4W-UNB,1st");
    // A standby line has no values, yet it counts as an answer: the page does not wait, and the
    // save button explains itself instead of doing nothing.
    EXPECT_FALSE(app.isWaiting());
    app.tapPicture("save_b.png");
    EXPECT_TRUE(app.shows(localized("err.noreadings")));
    app.tap("OK");
    EXPECT_TRUE(app.chart());
}

TEST(Power, AnUnbalancedPageKeepsItsValuesThroughALongStandby) {
    PanelRig app(Function::WATT);
    app.send("WATT,MEAS,3P4W-UNB,1st,1A,2V,3kW");
    // Each send takes a second and a half, so the standby lasts about 18 seconds.
    for (int second = 0; second < 12; ++second)
        app.send("WATT,STBY,3P4W-UNB,1st");
    EXPECT_TRUE(app.shows("2.000V   "));
}

TEST(Power, AFileOpensOnItsOwnPageAndTheNextLivePanelKeepsIt) {
    PanelRig app(Function::WATT);
    app.tap("Max/Min");
    app.send("WATT,MMA,1P2W" + counting(28));
    app.saveAs("statistics.csv");
    app.tap("Trend");
    app.saveAs("trend.csv");
    // Leaves the remembered page on one that neither file was saved from, so each file must bring
    // its own.
    app.tap("Pass/Fail");
    app.back();

    app.openRecent("trend.csv");
    EXPECT_THAT(app.shownChart().names, ElementsAre("Current"));
    app.back();
    app.openRecent("statistics.csv");
    EXPECT_THAT(app.rows(), Contains("Current|1.000A   |Max|2.000A   |Min|3.000A   |Avg|4.000A   |"));
    EXPECT_FALSE(app.showsPicture("tab_trend_0.png") || app.showsPicture("save_b.png"));
    app.back();

    app.connect();
    // The statistics file was opened last, and its page is now the remembered one. The new live
    // panel opens there and also puts the meter into that mode.
    EXPECT_TRUE(app.showsPicture("tab_mma_1.png"));
    EXPECT_THAT(app.takeCommands(), Contains("BA,0,1,"));
}
