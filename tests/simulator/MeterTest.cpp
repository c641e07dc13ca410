/*
 * Talks to the simulated meter as the app would, with framed commands in and frames or text lines
 * out, and checks that its answers and readings fit together. Time passes only through advance(),
 * so a test decides how many lines it gets. The fixture completes the handshake first, without
 * which the meter stays silent. ask() then exchanges one command for one reply, and nextLine()
 * moves on by the half second that one reading takes.
 */
#include "simulator/Meter.h"

#include "core/text/StringUtils.h"
#include "engine/base/Format.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

using namespace simulator;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

/// A meter line, cut at its commas. The fields are numbered as in a record line, where date and time come first.
struct Line {
    // Fields count from one: in "ZAN5810BT,DATA,ACA,NORMAL", text(4) is NORMAL. A line that is too
    // short makes at() throw instead of reading past the end.
    const std::string& text(int field) const { return fields.at(field - 1); }
    double operator[](int field) const { return engine::toDouble(text(field)); }

    std::vector<std::string> fields;
};

class SimulatedMeter : public testing::Test {
protected:
    SimulatedMeter() {
        ask("10");
        ask("B1");
    }

    /// The reply's payload, or "" when the meter sent anything but one sound frame.
    std::string ask(const std::string& command) {
        // Discards lines sent earlier, so that only what the command causes is judged.
        meter.takeOutput();
        meter.receive(frame(command));
        const std::string output = meter.takeOutput();
        // A frame has seven characters around its payload: the start byte, three digits of length,
        // two of checksum and the end byte. Framing the cut-out payload again and comparing the
        // whole also checks length and sum, and that nothing else was sent.
        const std::string payload = output.size() > 7 ? output.substr(4, output.size() - 7) : "";
        return output == frame(payload) ? payload : "";
    }

    std::string outputIn(double seconds) {
        meter.takeOutput();
        meter.advance(seconds);
        return meter.takeOutput();
    }

    Line nextLine() {
        const std::string line = outputIn(0.5);
        return {btframework::StringUtils::split(line.substr(0, line.find('\r')), ",")};
    }

    Meter meter{"ZAN5810BT"};
};

/// Equal but for the rounding to four digits.
#define EXPECT_AGREES(a, b) EXPECT_NEAR(a, b, std::abs(b) * 0.002)

} // namespace

TEST(SimulatedMeterLink, ChecksLengthAndSumAndWaitsForTheHandshake) {
    Meter meter("ZAN5812BT");
    // A sound frame, but sent before the handshake: it is listed among the commands below and gets
    // no reply.
    meter.receive("\00200AB3,9,A7\003");
    // The first frame has the sum F9 where F8 is right. The second has a sum that fits its digits,
    // but its length says 8 where 7 is right. The last piece leaves a frame open, which the next
    // start byte has to begin afresh.
    meter.receive("\00200710F9\003\00200810F9\003\002\003noise\003" + ("\002" + std::string(1000, 'x')) + "\003\0020");
    meter.advance(5);
    EXPECT_EQ(meter.takeOutput(), "");
    EXPECT_EQ(meter.rejectedFrames(), 3);

    // One byte at a time, as a link may cut a frame anywhere. The sum of the second frame is 10A
    // in hexadecimal, of which only 0A is sent.
    for (char byte : std::string("\00200710F8\003\002007B10A\003"))
        meter.receive({&byte, 1});
    EXPECT_EQ(meter.takeOutput(), "\00200710F8\003\002007B10A\003");
    meter.holdFrequency(50);
    meter.holdCurrent(12.34);
    // Lines are due at 0.5 s and 1.0 s, so 1.2 s yield two.
    meter.advance(1.2);
    EXPECT_EQ(meter.takeOutput(),
              "ZAN5812BT,DATA,ACA,NORMAL,50.00Hz,12.34A\r\nZAN5812BT,DATA,ACA,NORMAL,50.00Hz,12.34A\r\n");

    meter.receive("\002007B20B\003\00200711F9\003\00200AB3,9,A7\003");
    meter.advance(5);
    EXPECT_EQ(meter.takeOutput(), "\002007B20B\003\00200711F9\003");
    // Commands are listed whether answered or not; rejected frames are not.
    EXPECT_THAT(meter.commands(), ElementsAre("B3,9,", "10", "B1", "B2", "11", "B3,9,"));
}

TEST_F(SimulatedMeter, SettingsStickUntilTheReset) {
    meter.turnDial(Function::SETUP);
    const std::pair<const char*, const char*> DIALOGUE[] = {
        {"B3,9,", "B3,0,5"},
        {"B4,0,3,", "B4,0,3"},
        {"B4,0,5,", "B4,1"},
        {"B4,0,1", "B4,1"},
        {"B4,0,", "B4,1"},
        {"B4,9,", "B4,0,3"},
        {"B5,0,0001.500,", "B5,0,0001.500"},
        {"B5,0,0000.000,", "B5,1"},
        {"B5,0,2,", "B5,1"},
        {"B5,9,", "B5,0,0001.500"},
        {"B6,0,9999.000,", "B6,0,9999.000"},
        {"B7,0,0,", "B7,0,0"},
        {"B8,0,1,", "B8,0,1"},
        {"BG,0,2,", "BG,1"},
        {"BG,0,1,", "BG,0,1"},
        {"BD,0,1,", "BD,0,1"},
        {"ZZ,9,", "ZZ,1"},
    };
    // Order matters here, since the queries with 9 read back what came before. The three refused
    // B4 commands have a value out of range, no closing comma and no value, and B4,9 still finds
    // the 3 set earlier.
    for (const auto& [command, reply] : DIALOGUE)
        EXPECT_EQ(ask(command), reply) << command;
    EXPECT_EQ(meter.settings(), (Settings{.wiring = Wiring::FourWire,
                                          .vtRatio = 1.5,
                                          .ctRatio = 9999,
                                          .buzzer = false,
                                          .backlight = true,
                                          .sixtyHertz = true,
                                          .harmonicsOfVoltage = true}));

    EXPECT_EQ(ask("B9"), "B9,0");
    EXPECT_EQ(meter.settings(), Settings());
}

TEST_F(SimulatedMeter, MarksATurnOfTheDialButNoCommand) {
    meter.turnDial(Function::WATT);
    meter.setWiring(Wiring::FourWireUnbalanced);
    EXPECT_EQ(meter.takeOutput(), "ZAN5810BT,END,ACA,NORMAL\r\nZAN5810BT,START,WATT,NORMAL,1P2W\r\n"
                                  "ZAN5810BT,END,WATT,NORMAL,1P2W\r\nZAN5810BT,START,WATT,STBY,3P4W-UNB\r\n");
    // ask() returns a payload only if nothing but the reply was sent, so this also shows that the
    // command causes no END or START line.
    EXPECT_EQ(ask("BA,0,1,"), "BA,0,1");
    EXPECT_THAT(outputIn(60), testing::Not(testing::HasSubstr("START")));
}

TEST_F(SimulatedMeter, WaveformPeakAndHarmonicsDescribeOneSignal) {
    ask("B6,0,0100.000,");
    // Each mode starts from a copy of the same meter, so that the three lines describe the same
    // moment of the same signal.
    Meter start = meter;
    const auto firstLineOf = [&](Function function, const char* mode) {
        meter = start;
        meter.turnDial(function);
        ask(mode);
        return nextLine();
    };
    const Line wave = firstLineOf(Function::ACA, "BB,0,1,");
    const Line statistics = firstLineOf(Function::ACA, "BA,0,1,");
    const Line harmonics = firstLineOf(Function::HARM, "BD,0,0,");

    double squares = 0, peak = 0;
    for (int i = 0; i < wave[10]; ++i) {
        // Field 7 is taken as the count at zero and field 8 as the counts of full scale. Field 9
        // is that full scale as an RMS value, hence the root of two. Field 10 samples follow from
        // field 11 on.
        const double sample = (wave[11 + i] - wave[7]) / wave[8] * wave[9] * std::numbers::sqrt2;
        squares += sample * sample;
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_NEAR(wave[6], 1900, 300);
    EXPECT_AGREES(std::sqrt(squares / wave[10]), wave[6]);
    EXPECT_AGREES(statistics[13], peak);

    double distortion = 0;
    // The orders stand at 8 + order, with the fundamental at 9. Repeated hypot adds them up as the
    // root of the sum of squares.
    for (int order = 2; order <= 30; ++order)
        distortion = std::hypot(distortion, harmonics[8 + order]);
    EXPECT_AGREES(std::hypot(harmonics[9], distortion), wave[6]);
    // The distortion relates first to the fundamental, then to the whole signal. The rates in
    // percent follow at 38 + order, so field 41 belongs to the third.
    EXPECT_AGREES(harmonics[7], 100 * distortion / harmonics[9]);
    EXPECT_AGREES(harmonics[8], 100 * distortion / harmonics[6]);
    EXPECT_AGREES(harmonics[41], 100 * harmonics[11] / harmonics[9]);
}

TEST_F(SimulatedMeter, PowersAgreeInEveryBalancedWiring) {
    meter.turnDial(Function::WATT);
    ask("B5,0,0010.000,");
    const std::tuple<Wiring, double, double> CASES[] = {
        {Wiring::SinglePhase, 2300, 1}, {Wiring::ThreeWire, 4000, std::numbers::sqrt3}, {Wiring::FourWire, 2300, 3}};
    for (const auto& [wiring, volts, factor] : CASES) {
        meter.setWiring(wiring);
        const Line line = nextLine();
        EXPECT_NEAR(line[7], volts, 50);
        // Apparent power in thousands. With the voltage ratio of 10, 230 V reads as 2300 and 400 V
        // as 4000, and the factor comes from the wiring.
        EXPECT_AGREES(line[9], factor * line[6] * line[7] / 1000);
        EXPECT_AGREES(line[9], std::hypot(line[8], line[10]));
        EXPECT_AGREES(line[11], line[8] / line[9]);
        EXPECT_AGREES(line[11], std::cos(line[12] * std::numbers::pi / 180));
    }
}

TEST_F(SimulatedMeter, UnbalancedStepsRunByThemselvesAndAddUp) {
    meter.turnDial(Function::WATT);
    for (const auto& [wiring, steps] : {std::pair(Wiring::ThreeWireUnbalanced, 2), {Wiring::FourWireUnbalanced, 3}}) {
        meter.setWiring(wiring);
        std::vector<Line> round; // The last line of each stage.
        std::string stages;
        // A full round is standby, the measuring steps and the result; the standby after it closes
        // the result. That makes steps + 3 stages, with the result at index steps + 1.
        while (std::ssize(round) < steps + 3) {
            const Line line = nextLine();
            // In a result, field 6 holds the total and not the name of the step, so it is left
            // out.
            const std::string stage = line.text(4) + (line.text(4) == "RESULT" ? "" : line.text(6)) + " ";
            if (!stages.ends_with(stage)) {
                stages += stage;
                round.emplace_back();
            }
            round.back() = line;
        }
        EXPECT_EQ(stages, steps == 2 ? "STBY1st MEAS1st MEAS2nd RESULT STBY1st "
                                     : "STBY1st MEAS1st MEAS2nd MEAS3rd RESULT STBY1st ");
        const Line& result = round[steps + 1];
        double total = 0;
        for (int step = 1; step <= steps; ++step) {
            // The result repeats the last reading of each step, from field 7 on with two steps and
            // from field 10 on with three.
            EXPECT_EQ(result[(steps == 2 ? 6 : 9) + step], round[step][9]);
            total += round[step][9];
        }
        EXPECT_AGREES(result[6], total);
    }
}

TEST_F(SimulatedMeter, StatisticsFollowHeldValuesFromTheStartOfTheMode) {
    meter.turnDial(Function::HARM);
    // Held before the statistics begin, so 99 must not turn up as the maximum.
    meter.holdCurrent(99);
    nextLine();
    ask("BA,0,1,");
    for (int value : {10, 40}) {
        meter.holdCurrent(value);
        meter.hold({Quantity::OrderRate, 2}, value);
        nextLine();
    }
    meter.holdCurrent(13);
    meter.hold({Quantity::OrderRate, 2}, 1);
    meter.hold(Quantity::ThdF, "OL");
    const Line line = nextLine();
    // Current, maximum, minimum and average of 10, 40 and 13; the average is 63 / 3 = 21. The end
    // pointer is exclusive, so fields 6 to 11 are compared.
    EXPECT_THAT(std::vector(&line.text(6), &line.text(12)),
                ElementsAre("13.00A", "40.00A", "10.00A", "21.00A", "OL", "OL"));
    // The second order saw 10, 40 and 1, with an average of 51 / 3 = 17. The four values lie 30
    // fields apart, one block of thirty orders each.
    EXPECT_THAT((std::vector{line[139], line[169], line[199], line[229]}), ElementsAre(1, 40, 1, 17));
}

TEST_F(SimulatedMeter, MisbehavesOnRequest) {
    // Only commands that begin with this text are refused, so the query B7,9 still works and shows
    // the unchanged value.
    meter.refuse("B7,0");
    meter.ignore("B2");
    EXPECT_EQ(ask("B7,0,0,"), "B7,1");
    EXPECT_EQ(ask("B7,9,"), "B7,0,1");
    EXPECT_EQ(ask("B2"), "");
    EXPECT_THAT(outputIn(0.5), StartsWith("ZAN5810BT,DATA"));

    meter.withholdReadings();
    // Commands are still answered while the readings are withheld.
    EXPECT_EQ(ask("B3,9,"), "B3,0,0");
    EXPECT_THAT(outputIn(5), IsEmpty());

    meter.silence();
    for (size_t i = 0; i < Meter::COMMANDS_KEPT; ++i)
        ASSERT_EQ(ask("B3,9,"), "");
    // A silent meter goes on listing commands. With those from before there were more than
    // COMMANDS_KEPT, so the oldest have been dropped.
    EXPECT_EQ(meter.commands().size(), Meter::COMMANDS_KEPT);

    meter.behave();
    EXPECT_THAT(outputIn(0.5), StartsWith("ZAN5810BT,DATA"));
    EXPECT_EQ(ask("B2"), "B2");
}
