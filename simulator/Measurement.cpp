/*
 * Turns the present load, the settings and the held values into the comma-separated fields of one
 * reading. nextReading goes by the function to a branch, which takes its signals from the load,
 * scales them by the transformer ratio or to a held level, computes from them and prints. Both
 * printing helpers put a held value in place of the measured one. Statistics, the highest peak and
 * the place in an unbalanced round pass from one reading to the next, so the order of calls
 * matters, and only a new Measurement clears them.
 */
#include "simulator/Measurement.h"

#include <numbers>

namespace simulator {
namespace {

constexpr const char* FUNCTION_WORDS[] = {"ACA", "ACV", "WATT", "HARM", "PHASE", "SETUP"};
constexpr const char* STEP_WORDS[] = {"1st", "2nd", "3rd"};

struct Circuit {
    const char* word;
    int steps;           ///< Of an unbalanced measurement; 0 for a balanced one.
    double voltageScale; ///< From the voltage against neutral to the one that is shown.
    double powerScale;   ///< From shown voltage times current to the power of the whole circuit.
};

// Indexed by the numeric value of Wiring. The unbalanced circuits leave both scales at 0, because
// only balancedPower reads them. At 230 V against neutral and 10 A in phase, 3P3W shows 398.4 V
// and 398.4 * 10 * 1.732 = 6900 W, the same as 3 * 230 * 10 for 3P4W.
constexpr Circuit CIRCUITS[] = {
    {"1P2W", 0, 1, 1}, {"3P3W", 0, std::numbers::sqrt3, std::numbers::sqrt3}, {"3P3W-UNB", 2}, {"3P4W", 0, 1, 3},
    {"3P4W-UNB", 3},
};

constexpr int STANDBY_READINGS = 2;
constexpr int READINGS_PER_STEP = 4;
constexpr int RESULT_READINGS = 8;

constexpr int SAMPLE_OFFSET = 32768;
constexpr int SAMPLE_SCALE = 32000;
constexpr double LOWEST_RANGE = 6;

constexpr double KILO = 1000;

const Circuit& circuitOf(const Settings& settings) {
    return CIRCUITS[static_cast<int>(settings.wiring)];
}

bool isLevel(Function function) {
    return function == Function::ACA || function == Function::ACV;
}

// Wave mode wins over max/min/average mode, but only for ACA and ACV. An unbalanced circuit gives
// STBY here, which serves the headings; its readings write their own mode word.
const char* modeWord(Function function, const Settings& settings) {
    if (function == Function::WATT && circuitOf(settings).steps > 0)
        return "STBY";
    if (isLevel(function) && settings.waveMode)
        return "WAVE";
    return settings.mmaMode && function != Function::PHASE && function != Function::SETUP ? "MMA" : "NORMAL";
}

double percent(double part, double whole) {
    return whole > 0 ? 100 * part / whole : 0;
}

// The exact item is looked up first. With 5 held for Current and 4.4 for its step 2, steps 1 and 3
// show 5 and step 2 shows 4.4.
Value shown(const Conditions& now, Item item, const Value& measured) {
    auto held = now.held.find(item);
    // A current or voltage that is held without naming a step is held in every step.
    if (held == now.held.end() && (item.quantity == Quantity::Current || item.quantity == Quantity::Voltage))
        held = now.held.find(item.quantity);
    return held != now.held.end() ? held->second : measured;
}

std::string field(const Conditions& now, Item item, const Value& measured, const char* unit) {
    return "," + shown(now, item, measured).print(unit);
}

/// One of the meter's two inputs, after its transformer ratio.
struct Input {
    Item item;
    const char* unit;
    Signal signal;
};

/// A held level resizes the signal itself, so that everything computed from it still agrees.
Input input(const Conditions& now, Item item, const char* unit, const Signal& signal) {
    // The ratio is already in the signal, so a held level is shown as it is, whatever the ratio.
    // Holding 100 A at 5 A multiplies each harmonic by 0.05 and keeps the angles. A held text has
    // no number, so the signal keeps its measured size and only the printed field changes.
    const Value level = shown(now, item, signal.rms());
    return {item, unit, level.number() ? signal * (*level.number() / signal.rms()) : signal};
}

Input currentInput(const Conditions& now, const Signal& current, int step = 0) {
    return input(now, {Quantity::Current, step}, "A", current * now.settings.ctRatio);
}

Input voltageInput(const Conditions& now, const Signal& voltage, int step = 0) {
    return input(now, {Quantity::Voltage, step}, "V", voltage * now.settings.vtRatio);
}

Input firstPhase(const Conditions& now, bool voltage) {
    return voltage ? voltageInput(now, now.load.voltage(1)) : currentInput(now, now.load.current(1));
}

Power powerOf(const Input& voltage, const Input& current, double factor = 1) {
    return {factor * activePower(voltage.signal, current.signal) / KILO,
            factor * voltage.signal.rms() * current.signal.rms() / KILO};
}

/// Offset, scale, range, count and samples. A sample `SAMPLE_SCALE` above the offset is the crest of a full-range sine.
std::string waveform(const Input& input) {
    // The range goes by the peak and not by the RMS, so that a pointed wave still fits between 768
    // and 64768. A sine of 12 A peaks at 16.97, above 6 * 1.414 = 8.49, so the range becomes 60
    // and the crest 32768 + 32000 * 0.2 = 39168.
    const double peak = input.signal.peak();
    double range = LOWEST_RANGE;
    while (range * std::numbers::sqrt2 < peak)
        range *= 10;

    const std::vector<double> cycle = input.signal.cycle();
    std::string text = "," + std::to_string(SAMPLE_OFFSET) + "," + std::to_string(SAMPLE_SCALE) + "," +
                       withDecimals(range, 0) + input.unit + "," + std::to_string(cycle.size());
    for (double sample : cycle)
        text += "," + withDecimals(SAMPLE_OFFSET + SAMPLE_SCALE * sample / (range * std::numbers::sqrt2), 0);
    return text;
}

} // namespace

// Rounding can leave the active power a hair above the apparent; the lower bound of 0 keeps the
// root from becoming NaN. The result has no sign: 3 kW of 5 kVA gives 4 kVar.
double Power::reactive() const {
    return std::sqrt(std::max(0.0, apparent * apparent - active * active));
}

double Power::factor() const {
    return apparent > 0 ? active / apparent : 1;
}

double Power::angleInDegrees() const {
    return std::atan2(reactive(), active) * 180 / std::numbers::pi;
}

std::string Measurement::heading(Function function, const Settings& settings) {
    const std::string text =
        std::string(FUNCTION_WORDS[static_cast<int>(function)]) + "," + modeWord(function, settings);
    return function == Function::WATT ? text + "," + circuitOf(settings).word : text;
}

std::string Measurement::nextReading(const Conditions& now) {
    std::string start = heading(now.function, now.settings);
    switch (now.function) {
    case Function::ACA:
    case Function::ACV:
        return start + level(now);
    case Function::WATT:
        // An unbalanced reading drops `start`, because its second field moves from STBY to MEAS to
        // RESULT during the round.
        return circuitOf(now.settings).steps > 0 ? unbalancedPower(now) : start + balancedPower(now);
    case Function::HARM:
        return start + harmonics(now);
    case Function::PHASE:
        return start + field(now, Quantity::Rotation, "1.2.3", "");
    case Function::SETUP:
        break;
    }
    return start;
}

std::string Measurement::level(const Conditions& now) {
    const Input input = firstPhase(now, now.function == Function::ACV);
    const double frequency = now.load.frequency(now.settings.sixtyHertz ? 60 : 50);
    // Wave mode returns before the statistics and the peak are touched, even with max/min/average
    // mode on.
    if (now.settings.waveMode)
        return field(now, Quantity::Frequency, frequency, "Hz") +
               field(now, input.item, input.signal.rms(), input.unit) + waveform(input);

    std::string text = fields(now, Quantity::Frequency, {frequency}, "Hz") +
                       fields(now, input.item.quantity, {input.signal.rms()}, input.unit);
    if (now.settings.mmaMode) {
        _highestPeak = std::max(_highestPeak, input.signal.peak());
        text += field(now, Quantity::Peak, _highestPeak, input.unit);
    }
    return text;
}

std::string Measurement::harmonics(const Conditions& now) {
    const auto [item, unit, signal] = firstPhase(now, now.settings.harmonicsOfVoltage);
    // Element 0 is order 1. With a fundamental of 4 A and 3 A in the other orders together, the
    // RMS is 5 A, so ThdF is 75 % and ThdR 60 %.
    std::vector<double> levels;
    std::vector<double> rates;
    for (int order = 1; order <= Signal::ORDERS; ++order) {
        levels.push_back(signal.level(order));
        rates.push_back(percent(signal.level(order), signal.level(1)));
    }
    return (now.settings.harmonicsOfVoltage ? ",ACV" : ",ACA") + fields(now, item.quantity, {signal.rms()}, unit) +
           fields(now, Quantity::ThdF, {percent(signal.distortion(), signal.level(1))}, "%") +
           fields(now, Quantity::ThdR, {percent(signal.distortion(), signal.rms())}, "%") +
           fields(now, Quantity::OrderLevel, levels, unit) + fields(now, Quantity::OrderRate, rates, "%");
}

std::string Measurement::balancedPower(const Conditions& now) {
    const Circuit& circuit = circuitOf(now.settings);
    const Input current = currentInput(now, now.load.current(1));
    // Phase 1 stands for the whole circuit. The voltage is scaled before a held level is applied,
    // so a voltage held for 3P3W means the shown one. Its angle to the current stays that of the
    // phase.
    const Input voltage = voltageInput(now, now.load.voltage(1) * circuit.voltageScale);
    const Power power = powerOf(voltage, current, circuit.powerScale);
    return fields(now, Quantity::Current, {current.signal.rms()}, current.unit) +
           fields(now, Quantity::Voltage, {voltage.signal.rms()}, voltage.unit) +
           fields(now, Quantity::ActivePower, {power.active}, "kW") +
           fields(now, Quantity::ApparentPower, {power.apparent}, "kVA") +
           fields(now, Quantity::ReactivePower, {power.reactive()}, "kVar") +
           fields(now, Quantity::PowerFactor, {power.factor()}, "") +
           fields(now, Quantity::PhaseAngle, {power.angleInDegrees()}, "");
}

/// Goes round and round, as if someone moved the clamp from wire to wire: standby, each step, the result.
std::string Measurement::unbalancedPower(const Conditions& now) {
    const Circuit& circuit = circuitOf(now.settings);
    const int measuring = circuit.steps * READINGS_PER_STEP;
    // Negative in standby. A round of 3P4W-UNB has 2 + 3 * 4 + 8 = 22 readings: 0 and 1 are
    // standby, 2 to 13 the steps, 14 to 21 the result. Reading 7 gives 5 here, and 5 / 4 + 1 is
    // step 2.
    const int sinceStandby = _readingsIntoRound - STANDBY_READINGS;
    _readingsIntoRound = (_readingsIntoRound + 1) % (STANDBY_READINGS + measuring + RESULT_READINGS);

    const std::string wiring = circuit.word;
    if (sinceStandby < 0)
        return "WATT,STBY," + wiring + "," + STEP_WORDS[0];
    if (sinceStandby < measuring)
        return "WATT,MEAS," + wiring + unbalancedStep(now, sinceStandby / READINGS_PER_STEP + 1);
    return "WATT,RESULT," + wiring + unbalancedResult(now);
}

std::string Measurement::unbalancedStep(const Conditions& now, int step) {
    // Three wires take two wattmeters, on phases 1 and 3, each with its voltage against phase 2.
    const bool hasNeutral = now.settings.wiring == Wiring::FourWireUnbalanced;
    // Without a neutral, step 2 is on phase 3. With one, the reference is an empty Signal whose
    // harmonics are all 0, so the subtraction leaves the voltage as it is.
    const int phase = hasNeutral || step == 1 ? step : 3;
    const Signal reference = hasNeutral ? Signal() : now.load.voltage(2);
    const Input current = currentInput(now, now.load.current(phase), step);
    const Input voltage = voltageInput(now, now.load.voltage(phase) - reference, step);
    // Each reading of a step overwrites the one before, so the result rests on the last. The
    // stored power is computed from the signals; a held ActivePower changes just the printed
    // field.
    const Power& power = _steps[step - 1] = powerOf(voltage, current);
    return std::string(",") + STEP_WORDS[step - 1] + field(now, current.item, current.signal.rms(), current.unit) +
           field(now, voltage.item, voltage.signal.rms(), voltage.unit) +
           field(now, {Quantity::ActivePower, step}, power.active, "kW");
}

std::string Measurement::unbalancedResult(const Conditions& now) const {
    Power total;
    std::string ofSteps;
    for (int step = 1; step <= circuitOf(now.settings).steps; ++step) {
        const Power& power = _steps[step - 1];
        total.active += power.active;
        total.apparent += power.apparent;
        ofSteps += field(now, {Quantity::ActivePower, step}, power.active, "kW");
    }
    std::string totals = field(now, Quantity::ActivePower, total.active, "kW");
    // The apparent powers of two wattmeters do not add up to that of the circuit: 230 V and 10 A
    // would make 2 * 398.4 * 10 = 7.97 kVA instead of 6.9. Three wires therefore show active power
    // only.
    if (now.settings.wiring == Wiring::FourWireUnbalanced)
        totals += field(now, Quantity::ApparentPower, total.apparent, "kVA") +
                  field(now, Quantity::ReactivePower, total.reactive(), "kVar") +
                  field(now, Quantity::PowerFactor, total.factor(), "");
    return totals + ofSteps;
}

/// The present values of a quantity (one, or one per order) and after them, in max/min/average mode, all their maxima,
/// all their minima and all their averages. A text stands in all four places.
std::string Measurement::fields(const Conditions& now, Quantity quantity, const std::vector<double>& measured,
                                const char* unit) {
    std::string present, maxima, minima, averages;
    for (int i = 0; i < std::ssize(measured); ++i) {
        // A lone value gets number 0, so that a hold by quantity alone finds it.
        const Item item(quantity, measured.size() > 1 ? i + 1 : 0);
        const Value value = shown(now, item, measured[i]);
        present += "," + value.print(unit);
        if (!now.settings.mmaMode)
            continue;
        // A number is added before the statistics are read, so the average never divides by 0.
        // Readings of 1 and then 3 print 3, maximum 3, minimum 1, average 2. A held text leaves
        // the series untouched.
        Statistics& statistics = _statistics[item];
        if (value.number())
            statistics.add(*value.number());
        maxima += "," + (value.number() ? statistics.maximum() : value).print(unit);
        minima += "," + (value.number() ? statistics.minimum() : value).print(unit);
        averages += "," + (value.number() ? statistics.average() : value).print(unit);
    }
    return present + maxima + minima + averages;
}

} // namespace simulator
