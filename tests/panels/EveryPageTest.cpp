// The page of each of the eighteen data kinds, on both models: reached by taps, read, saved and opened again. A trend
// breaks where the meter fell silent.

#include "tests/panels/PanelRig.h"

using testing::IsSupersetOf;

namespace {

// One page to test: how to reach it, what the meter then sends, and what must show. The same
// expectations serve for the live page and for its saved file, so they hold nothing that only one
// of them shows.
struct Visit {
    std::string kind;
    Function function;
    // Tapped in this order after the dial is turned; empty where the dial alone leads to the page.
    Texts taps;
    /// What the last tap, or else the turn of the dial, has the app send.
    Texts commands;
    // What the meter sends once the page is reached, in this order.
    Texts lines;
    /// All of them, or the telling ones of a long list.
    Texts rows;
    // Names of the charted series, in the order of the values in lastPoints.
    Texts series;
    std::vector<float> lastPoints;
    Wiring wiring = Wiring::SinglePhase;
};

// What differs between current and voltage, so that one list of visits serves for both.
struct Input {
    Function function;
    std::string type;
    std::string title;
    char unit;

    /// Puts the title in place of "@" and the unit in place of "*".
    Texts fill(Texts texts) const {
        // For voltage, "@|230.4*  |" becomes "Voltage|230.4V  |". The title is only put in at the
        // start of a text, the unit wherever the star stands.
        for (std::string& text : texts) {
            std::ranges::replace(text, '*', unit);
            if (text.starts_with('@'))
                text = title + text.substr(1);
        }
        return texts;
    }
};

// The numbers tell which field landed where. In the Max/Min line the frequency takes 1 to 4 and
// the level 5 to 9, the ninth being the peak, which the frequency lacks. The wave page charts
// samples instead of a trend, so its last point is the final 0 of the line and not the level of
// 1.5.
std::vector<Visit> levelVisits(const Input& in) {
    return {
        {in.type,
         in.function,
         {},
         {"BB,0,0,", "BA,0,0,"},
         {in.type + ",NORMAL,50.04Hz,230.4"},
         in.fill({"Frequency|50.0Hz |", "@|230.4*  |"}),
         {in.title},
         {230.4F}},
        {in.type + "/WAVE",
         in.function,
         {"Waveform"},
         {"BB,0,1,", "BA,0,0,"},
         {in.type + ",WAVE,60Hz,1.5,0,10,5,2,10,0"},
         in.fill({"Frequency|60.0Hz |", "@|1.500*  |"}),
         {in.title},
         {0}},
        {in.type + "/MAX-MIN",
         in.function,
         {"Max/Min"},
         {"BA,0,1,", "BB,0,0,"},
         {in.type + ",MMA" + counting(9)},
         in.fill({"Frequency|1.0Hz |Max|2.0Hz |Min|3.0Hz |Avg|4.0Hz |",
                  "@|5.000*  |Max|6.000*  |Min|7.000*  |Avg|8.000*  |Peak|9.000*  |"}),
         {in.title, "Max", "Min", "Avg", "Peak"},
         {5, 6, 7, 8, 9}},
    };
}

// A plain line has 63 values: the level, THD-F and THD-R, then 30 levels and 30 rates, so order 30
// has the level 33. The Max/Min line has four times as many. Its first twelve are the level and
// the two distortions with their Max, Min and Avg; then the orders follow in blocks of 30, which
// is why order 30 reads 42, 72, 102 and 132.
std::vector<Visit> harmonicsVisits(const Input& in) {
    // The command that selects the input differs only in its last digit. HARM opens on the
    // current, so the plain voltage page needs a tap on ACV first.
    const std::string mode = in.unit == 'A' ? "BD,0,0," : "BD,0,1,";
    return {
        {"HARM/" + in.type,
         Function::HARM,
         in.unit == 'A' ? Texts{} : Texts{"ACV"},
         {"BA,0,0,", mode, "BA,0,0,", "BG,9,"},
         {"HARM,NORMAL," + in.type + counting(63)},
         in.fill({"@|1.000*|", "THD-F|2.0%|", "THD-R|3.0%|", "1:|4.000*|", "30:|33.00*|"}),
         {in.title},
         {1}},
        {"HARM/" + in.type + "/MAX-MIN",
         Function::HARM,
         {in.type, "Max/Min"},
         {"BA,0,0,", mode, "BA,0,1,", "BG,9,"},
         {"HARM,MMA," + in.type + counting(252)},
         in.fill({"@|1.000*|Max|2.000*|Min|3.000*|Avg|4.000*|", "THD-F|5.0%|Max|6.0%|Min|7.0%|Avg|8.0%|",
                  "THD-R|9.0%|Max|10.0%|Min|11.0%|Avg|12.0%|", "30:|42.00*|Max|72.00*|Min|102.0*|Avg|132.0*|"}),
         {in.title, "Max", "Min", "Avg"},
         {1, 2, 3, 4}},
    };
}

// Seven quantities in a plain line, and four values for each of them in a Max/Min line, 28 in all.
// Reactive power is the fifth, so its values are 17 to 20 and the phase angle ends the line with
// 25 to 28.
std::vector<Visit> balancedVisits(const std::string& name, Wiring wiring) {
    return {
        {"WATT/" + name,
         Function::WATT,
         {},
         {"BA,0,0,"},
         {"WATT,NORMAL," + name + counting(7)},
         {"Current|1.000A   |", "Voltage|2.000V   |", "Active power|3.000kW  |", "Apparent power|4.000kVA |",
          "Reactive power|5.000kVar|", "Power factor|6.000   |", "Phase angle|7.000°  |"},
         {"Current"},
         {1},
         wiring},
        {"WATT/" + name + "/MAX-MIN",
         Function::WATT,
         {"Reactive power", "Max/Min"},
         {"BA,0,1,"},
         {"WATT,MMA," + name + counting(28)},
         {"Current|1.000A   |Max|2.000A   |Min|3.000A   |Avg|4.000A   |",
          "Phase angle|25.00°  |Max|26.00°  |Min|27.00°  |Avg|28.00°  |"},
         {"Reactive power", "Max", "Min", "Avg"},
         {17, 18, 19, 20},
         wiring},
    };
}

// One reading is spread over several lines: one for each measurement, then a result with the total
// and its parts, such as 18 = 3 + 6 + 9 kW. Rows and chart have to join them. On the three-wire
// page the last step is the choice of a row, which sends the meter nothing, so no commands are
// expected.
std::vector<Visit> unbalancedVisits() {
    return {
        {"WATT/3P3W-UNB",
         Function::WATT,
         {"Active power"},
         {},
         {"WATT,MEAS,3P3W-UNB,1st,1A,2V,3kW", "WATT,MEAS,3P3W-UNB,2nd,4A,5V,6kW", "WATT,RESULT,3P3W-UNB,9kW,3kW,6kW"},
         {"Current1|1.000A   |Current2|4.000A   |", "Voltage1|2.000V   |Voltage2|5.000V   |",
          "Active power|9.000kW  |Active power1|3.000kW  |Active power2|6.000kW  |"},
         {"Active power1", "Active power2", "Active power"},
         {3, 6, 9},
         Wiring::ThreeWireUnbalanced},
        {"WATT/3P4W-UNB",
         Function::WATT,
         {},
         {"BA,0,0,"},
         {"WATT,MEAS,3P4W-UNB,1st,1A,2V,3kW", "WATT,MEAS,3P4W-UNB,2nd,4A,5V,6kW", "WATT,MEAS,3P4W-UNB,3rd,7A,8V,9kW",
          "WATT,RESULT,3P4W-UNB,18kW,20kVA,11kVar,0.9,3kW,6kW,9kW"},
         {"Current1|1.000A   |Current2|4.000A   |Current3|7.000A   |",
          "Voltage1|2.000V   |Voltage2|5.000V   |Voltage3|8.000V   |",
          "Active power|18.00kW  |Active power1|3.000kW  |Active power2|6.000kW  |Active power3|9.000kW  |",
          "Apparent power|20.00kVA |", "Reactive power|11.00kVar|", "Power factor|0.900   |"},
         {"Current1", "Current2", "Current3"},
         {1, 4, 7},
         Wiring::FourWireUnbalanced},
    };
}

// Six pages of levels, four of harmonics, six of balanced and two of unbalanced power make the
// eighteen.
std::vector<Visit> everyVisit() {
    const Input current{Function::ACA, "ACA", "Current", 'A'};
    const Input voltage{Function::ACV, "ACV", "Voltage", 'V'};
    std::vector<Visit> visits;
    for (const std::vector<Visit>& some :
         {levelVisits(current), levelVisits(voltage), harmonicsVisits(current), harmonicsVisits(voltage),
          balancedVisits("1P2W", Wiring::SinglePhase), balancedVisits("3P3W", Wiring::ThreeWire),
          balancedVisits("3P4W", Wiring::FourWire), unbalancedVisits()})
        visits.insert(visits.end(), some.begin(), some.end());
    return visits;
}

using Case = std::tuple<std::string, Visit>;

std::string nameOf(const testing::TestParamInfo<Case>& info) {
    std::string name = std::get<0>(info.param) + "_" + std::get<1>(info.param).kind;
    // GoogleTest takes only letters, digits and underscores in the name of a parameter, so
    // WATT/3P3W-UNB on the 5810 becomes 5810_WATT_3P3W_UNB.
    std::ranges::replace_if(
        name, [](char c) { return c == '/' || c == '-'; }, '_');
    return name;
}

// Holds one page on one model and the two steps that the tests share: reaching the page, then
// checking its reading. Neither step sends the lines, so a test can send them as often as it
// needs.
class EveryPage : public testing::TestWithParam<Case> {
protected:
    void reachThePage() {
        // The wiring is set before the dial is turned, so the meter already has it when the power
        // page opens.
        app.meter().setWiring(visit.wiring);
        app.meter().turnDial(visit.function);
        Texts commands = app.takeCommands();
        for (const std::string& text : visit.taps) {
            app.tap(text);
            // Replaces what was taken before, so only the commands of the last tap are compared,
            // or those of the dial if there is no tap.
            commands = app.takeCommands();
        }
        EXPECT_EQ(commands, visit.commands);
        EXPECT_FALSE(app.isWaiting()) << "the commands make the meter send the page's rows";
    }

    void expectTheReading() {
        // A superset, because the long lists name only some of their rows.
        EXPECT_THAT(app.rows(), IsSupersetOf(visit.rows));
        EXPECT_EQ(app.shownChart().names, visit.series);
        EXPECT_EQ(app.lastPoints(), visit.lastPoints);
    }

    const std::string& model = std::get<0>(GetParam());
    const Visit& visit = std::get<1>(GetParam());
    // PHASE is the dial position of no visit, so turning the dial always leads to a new page. The
    // model must be declared above this member, whose initializer reads it.
    PanelRig app{Function::PHASE, {.model = model}};
};

/// The pages whose chart is a trend.
class EveryTrend : public EveryPage {};

std::vector<Visit> everyTrendVisit() {
    std::vector<Visit> visits = everyVisit();
    // A wave page charts the samples of one wave, so silence of the meter leaves no gap in it.
    std::erase_if(visits, [](const Visit& visit) { return visit.kind.ends_with("/WAVE"); });
    return visits;
}

} // namespace

TEST_P(EveryPage, ShowsItsReadingLiveAndFromItsFile) {
    reachThePage();
    for (const std::string& line : visit.lines)
        app.send(line);
    expectTheReading();
    // Every row is kept here, not just the telling ones, for the comparison with the reopened
    // file.
    const Texts liveRows = app.rows();

    app.saveAs("page.csv");
    // The kind in the file decides which page it opens on, so it must be the exact kind of the
    // visit.
    EXPECT_THAT(app.readFile(app.dataPath(model, "page.csv")), testing::HasSubstr("Function," + visit.kind + "\r\n"));
    app.back();
    app.openRecent("page.csv");
    expectTheReading();
    EXPECT_EQ(app.rows(), liveRows);
    // A page that was opened from a file offers no saving.
    EXPECT_FALSE(app.showsPicture("save_b.png"));
    // Only a plain harmonics file still has a choice of views; a Max/Min file keeps to the view it
    // was saved in.
    const bool hasTabs = visit.kind == "HARM/ACA" || visit.kind == "HARM/ACV";
    EXPECT_EQ(app.showsPicture("tab_harm_0.png"), hasTabs);
    EXPECT_FALSE(app.showsPicture("tab_mma_0.png") || app.showsPicture("tab_mma_1.png"));
}

INSTANTIATE_TEST_SUITE_P(, EveryPage,
                         testing::Combine(testing::Values("5810", "5812"), testing::ValuesIn(everyVisit())), nameOf);

TEST_P(EveryTrend, BreaksItsLineWhereTheMeterWasSilentLiveAndFromItsFile) {
    reachThePage();
    for (const std::string& line : visit.lines)
        app.send(line);
    // Taken before the silence, to tell the old points from the gap and the new ones.
    const host::ChartState before = app.shownChart();
    app.wait(10); // With the link up.
    for (const std::string& line : visit.lines)
        app.send(line);

    const host::ChartState live = app.shownChart();
    ASSERT_EQ(live.points.size(), visit.series.size());
    for (size_t series = 0; series < live.points.size(); ++series) {
        SCOPED_TRACE(visit.series[series]);
        // Compared as texts, because the gap is a NaN, which is not equal even to itself.
        const Texts earlier = drawn(before.points[series]);
        const Texts now = drawn(live.points[series]);
        // One gap, and none between readings a second or two apart.
        ASSERT_EQ(now.size(), earlier.size() + 1 + visit.lines.size());
        EXPECT_EQ(Texts(now.begin(), now.begin() + std::ssize(earlier)), earlier);
        const host::ChartPoint gap = live.points[series][earlier.size()];
        EXPECT_TRUE(std::isnan(gap.y));
        // The gap lies strictly between the last point before the silence and the first one after
        // it, so the points stay in order of time.
        EXPECT_LT(before.points[series].back().x, gap.x);
        EXPECT_LT(gap.x, live.points[series][earlier.size() + 1].x);
    }

    app.saveAs("page.csv");
    app.back();
    app.openRecent("page.csv");
    const host::ChartState viewed = app.shownChart();
    ASSERT_EQ(viewed.points.size(), live.points.size());
    // The file must bring back the gap as well as the values, at the same places.
    for (size_t series = 0; series < live.points.size(); ++series)
        EXPECT_EQ(drawn(viewed.points[series]), drawn(live.points[series])) << visit.series[series];
}

INSTANTIATE_TEST_SUITE_P(, EveryTrend,
                         testing::Combine(testing::Values("5810", "5812"), testing::ValuesIn(everyTrendVisit())),
                         nameOf);
