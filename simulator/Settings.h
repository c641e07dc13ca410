#pragma once

#include <string>
#include <string_view>

namespace simulator {

/// The positions of the dial, numbered as the meter reports them.
enum class Function { ACA, ACV, WATT, HARM, PHASE, SETUP };

/// Numbered as the meter reports them: 1P2W, 3P3W, 3P3W-UNB, 3P4W, 3P4W-UNB.
enum class Wiring { SinglePhase, ThreeWire, ThreeWireUnbalanced, FourWire, FourWireUnbalanced };

/// Everything that a command can set. The start values are those of a meter after a system reset.
struct Settings {
    Wiring wiring = Wiring::SinglePhase;
    double vtRatio = 1;
    double ctRatio = 1;
    bool buzzer = true;
    bool backlight = false;
    bool sixtyHertz = false;

    bool waveMode = false;
    bool mmaMode = false;
    bool harmonicsOfVoltage = false;

    bool operator==(const Settings&) const = default;
};

/// Carries out a query ("B5,9,"), a change ("B5,0,0010.000,") or the system reset, and gives the reply's payload.
std::string execute(std::string_view command, Function function, Settings& settings);

/// The reply's payload that turns a command down.
std::string refusalOf(std::string_view command);

} // namespace simulator
