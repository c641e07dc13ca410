#pragma once

#include "simulator/Frames.h"
#include "simulator/Measurement.h"

#include <chrono>
#include <deque>

namespace simulator {

/// A meter in software: bytes in, bytes out, and time handed in. The same calls always give the same bytes.
///
/// It answers commands between "10" and "11", and sends a reading every half second between "B1" and "B2". A turn of
/// the dial sends "END" and "START"; a command never does, because the app answers "START" with commands.
class Meter {
public:
    /// The name that begins each of its lines, such as "ZAN5810BT".
    explicit Meter(std::string modelName) : _modelName(std::move(modelName)) {}

    // The link.
    void receive(std::string_view bytes);
    void advance(double seconds);
    /// Everything it has sent since the last call.
    std::string takeOutput();
    /// Ends the session, as the loss of the link does. Dial, settings and modes stay.
    void hangUp();
    bool isSendingReadings() const { return _session == Session::Sending; }

    // Its dial and keys.
    void turnDial(Function function);
    Function function() const { return _function; }
    void setWiring(Wiring wiring);
    void changeSettings(const Settings& settings);
    const Settings& settings() const { return _settings; }

    /// Shows this value until it is released, whatever the load and the ratios. A number held for a current or a
    /// voltage carries through to everything computed from it; any other value replaces only itself.
    ///
    ///     meter.hold(Quantity::PowerFactor, 0.5);
    ///     meter.hold({Quantity::OrderLevel, 3}, "OL");
    ///     meter.hold({Quantity::Current, 2}, 4.4);      // the second step of an unbalanced measurement
    ///     meter.hold(Quantity::Rotation, "3.2.1");
    void hold(Item item, const Value& value) { _held.insert_or_assign(item, value); }
    void holdCurrent(const Value& value) { hold(Quantity::Current, value); }
    void holdVoltage(const Value& value) { hold(Quantity::Voltage, value); }
    void holdFrequency(const Value& value) { hold(Quantity::Frequency, value); }
    void release() { _held.clear(); }

    // Faults. Each lasts until `behave`.
    /// Sends nothing and carries out nothing.
    void silence();
    /// Sends no lines, but still answers.
    void withholdReadings() { _faults.withholdsReadings = true; }
    /// Answers every command that begins with this text with the status 1, and does not carry it out.
    void refuse(const std::string& start) { _faults.refused.push_back(start); }
    /// Neither answers nor carries out a command that begins with this text. "B2" spoils the closing handshake.
    void ignore(const std::string& start) { _faults.ignored.push_back(start); }
    void behave() { _faults = {}; }

    /// Sends these bytes now, whatever state it is in.
    void inject(std::string_view bytes) { _output += bytes; }
    /// Sends the model name, a comma, these fields and a line end: `injectLine("DATA,ACA,NORMAL,50.00Hz,1.000A")`.
    void injectLine(const std::string& fields) { inject(_modelName + "," + fields + "\r\n"); }

    static constexpr size_t COMMANDS_KEPT = 256;
    /// The payloads of the latest sound frames it received, oldest first, answered or not.
    const std::deque<std::string>& commands() const { return _commands; }
    void forgetCommands() { _commands.clear(); }
    /// How many frames had a wrong LEN or SUM.
    int rejectedFrames() const { return _reader.rejected(); }

private:
    enum class Session { Closed, Open, Sending };

    struct Faults {
        bool withholdsReadings = false;
        std::vector<std::string> refused;
        std::vector<std::string> ignored;
    };

    void onCommand(const std::string& command);
    std::string replyTo(const std::string& command);
    void restart(Function function, const Settings& settings);
    void sendLine(const std::string& fields);

    std::string _modelName;
    Function _function = Function::ACA;
    Settings _settings;
    HeldValues _held;
    Faults _faults;

    Session _session = Session::Closed;
    Measurement _measurement;
    std::chrono::nanoseconds _clock{};
    std::chrono::nanoseconds _nextReading{};

    FrameReader _reader;
    std::deque<std::string> _commands;
    std::string _output;
};

} // namespace simulator
