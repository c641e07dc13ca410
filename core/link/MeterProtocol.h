#pragma once

#include "core/link/MeterFunction.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The words of the power meters: every command that the app sends, the codes of the replies that it reads and what
// their values stand for, and how long the link waits for an answer. Frame.h wraps them for the air, MeterReply.h
// reads the answers, and docs/protocol.md tells the whole exchange.
namespace protocol {

// The handshakes. The meter echoes each of their commands.

/// The first command of all: opens the link.
inline constexpr std::string_view OPEN = "10";
/// Starts the readings: the second command of the opening, and sent alone when the app comes back from the background.
inline constexpr std::string_view START_READINGS = "B1";
/// Stops the readings: the first command of the closing, and sent alone when the app goes to the background.
inline constexpr std::string_view STOP_READINGS = "B2";
/// The last command of all: closes the link.
inline constexpr std::string_view CLOSE = "11";

// The codes of the commands between the handshakes. A query is `code,9,` and a setting `code,0,value,`; the reply is
// the code, a status (0 for success) and, where there is one, the value: "B3,0,2".

inline constexpr size_t CODE_SIZE = 2;

/// The function on the meter's dial; a query only. Answered as `FUNCTIONS` number them.
inline constexpr std::string_view FUNCTION = "B3";
/// The wiring of the circuit measured, as `WIRINGS` number them.
inline constexpr std::string_view WIRING = "B4";
/// The ratio of the voltage transformer: a number from 0.001 to 9999, set as "0001.500".
inline constexpr std::string_view VT_RATIO = "B5";
/// The ratio of the current transformer, as the VT ratio.
inline constexpr std::string_view CT_RATIO = "B6";
/// The meter's own beeper, as `SWITCH_POSITIONS` number them.
inline constexpr std::string_view BUZZER = "B7";
/// The light of the meter's display, as the buzzer.
inline constexpr std::string_view BACKLIGHT = "B8";
/// Sent bare: resets the meter, which answers status 0 once it has.
inline constexpr std::string_view SYSTEM_RESET = "B9";
/// A setting only: whether the readings hold their maximum, minimum and average, as `SWITCH_POSITIONS`.
inline constexpr std::string_view MAX_MIN_MODE = "BA";
/// A setting only: whether the readings of current and voltage carry their waveform, as `SWITCH_POSITIONS`.
inline constexpr std::string_view WAVEFORM_MODE = "BB";
/// A setting only: the harmonics of current (0) or of voltage (1).
inline constexpr std::string_view HARMONICS_OF = "BD";
/// The fundamental frequency that harmonics are orders of, as `FUNDAMENTAL_FREQUENCIES` number them.
inline constexpr std::string_view FUNDAMENTAL = "BG";

/// Asks for the setting of that code.
std::string query(std::string_view code);
/// Sets it to the value.
std::string setting(std::string_view code, std::string_view value);
/// Sets it to the choice of that number.
std::string setting(std::string_view code, size_t choice);
/// Switches the setting of that code on or off.
std::string switching(std::string_view code, bool on);

// What the numbers of the answers stand for.

inline constexpr const char* FUNCTIONS[] = {FUNCTION_ACA,  FUNCTION_ACV,   FUNCTION_WATT,
                                            FUNCTION_HARM, FUNCTION_PHASE, FUNCTION_SETUP};
inline constexpr const char* WIRINGS[] = {"1P2W", "3P3W", "3P3W-Unbalance", "3P4W", "3P4W-Unbalance"};
inline constexpr const char* SWITCH_POSITIONS[] = {"OFF", "ON"};
inline constexpr const char* FUNDAMENTAL_FREQUENCIES[] = {"50Hz", "60Hz"};

// Timing.

/// How long the answer to a frame is waited for, and how many times the frame goes out before it is given up.
struct ReplyPolicy {
    std::uint64_t timeoutMs;
    int attempts;
};

/// How long a link that has just come up is left alone before the opening handshake begins.
inline constexpr std::uint64_t OPENING_HOLD_MS = 1000;
/// An echo of the handshakes that stays away drops the link, and the next connection starts over.
inline constexpr ReplyPolicy HANDSHAKE_REPLIES{.timeoutMs = 3000, .attempts = 1};
/// A command that stays unanswered is sent once more, and then dropped; the link stays.
inline constexpr ReplyPolicy COMMAND_REPLIES{.timeoutMs = 3000, .attempts = 2};

} // namespace protocol
