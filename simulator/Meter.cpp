/*
 * Runs the meter's command session and its clock. Received bytes become commands, which are
 * recorded and then dropped, refused or carried out; advancing the time produces the readings that
 * have fallen due. Both write to one output buffer, which takeOutput empties. A change of function
 * or settings replaces the measurement, so statistics and unbalanced steps start afresh.
 */
#include "simulator/Meter.h"

#include <algorithm>
#include <utility>

namespace simulator {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr std::chrono::milliseconds READING_INTERVAL(500);

bool beginsWithAny(const std::string& command, const std::vector<std::string>& starts) {
    return std::ranges::any_of(starts, [&](const std::string& start) { return command.starts_with(start); });
}

} // namespace

void Meter::receive(std::string_view bytes) {
    for (char byte : bytes) {
        if (const std::optional<std::string> command = _reader.take(byte))
            onCommand(*command);
    }
}

void Meter::advance(double seconds) {
    _clock += std::chrono::round<std::chrono::nanoseconds>(Seconds(seconds));
    // Catches up after a long step: 1.6 s after "B1" three readings have gone out, for 0.5, 1.0
    // and 1.5 s, each with the load of its own moment. Withheld readings are still computed, so
    // the measurement moves on behind them.
    for (; isSendingReadings() && _nextReading <= _clock; _nextReading += READING_INTERVAL)
        sendLine("DATA," +
                 _measurement.nextReading({_function, _settings, _held, Load(Seconds(_nextReading).count())}));
}

std::string Meter::takeOutput() {
    return std::exchange(_output, {});
}

void Meter::hangUp() {
    _session = Session::Closed;
    _reader.dropUnfinished();
    _output.clear();
}

void Meter::turnDial(Function function) {
    if (function != _function)
        restart(function, _settings);
}

void Meter::setWiring(Wiring wiring) {
    Settings settings = _settings;
    settings.wiring = wiring;
    changeSettings(settings);
}

void Meter::changeSettings(const Settings& settings) {
    if (settings != _settings)
        restart(_function, settings);
}

void Meter::silence() {
    withholdReadings();
    ignore("");
}

void Meter::onCommand(const std::string& command) {
    if (_commands.size() == COMMANDS_KEPT)
        _commands.pop_front();
    _commands.push_back(command);

    // Ignoring goes before refusing, and a closed session hears nothing but "10".
    if (beginsWithAny(command, _faults.ignored) || (_session == Session::Closed && command != "10"))
        return;
    inject(frame(beginsWithAny(command, _faults.refused) ? refusalOf(command) : replyTo(command)));
}

std::string Meter::replyTo(const std::string& command) {
    static const std::map<std::string, Session> HANDSHAKE = {
        {"10", Session::Open}, {"B1", Session::Sending}, {"B2", Session::Open}, {"11", Session::Closed}};
    if (const auto step = HANDSHAKE.find(command); step != HANDSHAKE.end()) {
        _session = step->second;
        // Any handshake command, a repeated "B1" too, puts the next reading a full interval away.
        _nextReading = _clock + READING_INTERVAL;
        return command;
    }

    const Settings before = _settings;
    std::string reply = execute(command, _function, _settings);
    // A query, or a change to the value already set, keeps the statistics running.
    if (_settings != before)
        _measurement = {};
    return reply;
}

void Meter::restart(Function function, const Settings& settings) {
    // Has to go out before the members change, because it names the old function and settings.
    sendLine("END," + Measurement::heading(_function, _settings));
    _function = function;
    _settings = settings;
    _measurement = {};
    sendLine("START," + Measurement::heading(_function, _settings));
}

void Meter::sendLine(const std::string& fields) {
    if (isSendingReadings() && !_faults.withholdsReadings)
        injectLine(fields);
}

} // namespace simulator
