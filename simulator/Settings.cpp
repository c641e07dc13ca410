/*
 * Carries out one command payload on the settings and builds the reply. The two-character code is
 * looked up in a table of pointers to members, and the type of the member selects how the value is
 * parsed and printed. A payload that does not fit exactly is answered with the status 1 and
 * changes nothing.
 */
#include "simulator/Settings.h"

#include "simulator/Value.h"

#include <algorithm>
#include <charconv>
#include <variant>

namespace simulator {
namespace {

constexpr size_t CODE_SIZE = 2;
constexpr std::string_view QUERY = ",9,";
constexpr std::string_view CHANGE = ",0,";
constexpr std::string_view DONE = ",0,";

constexpr size_t RATIO_WIDTH = 8;
constexpr int RATIO_DECIMALS = 3;
constexpr double LOWEST_RATIO = 0.001;
constexpr double HIGHEST_RATIO = 9999;

struct Setting {
    std::string_view code;
    std::variant<bool Settings::*, Wiring Settings::*, double Settings::*> field;
};

constexpr Setting SETTINGS[] = {
    {"B4", &Settings::wiring},  {"B5", &Settings::vtRatio},   {"B6", &Settings::ctRatio},
    {"B7", &Settings::buzzer},  {"B8", &Settings::backlight}, {"BG", &Settings::sixtyHertz},
    {"BA", &Settings::mmaMode}, {"BB", &Settings::waveMode},  {"BD", &Settings::harmonicsOfVoltage},
};

template <class Choice>
std::string print(Choice choice) {
    return std::to_string(static_cast<int>(choice));
}

std::string print(double ratio) {
    const std::string number = withDecimals(ratio, RATIO_DECIMALS);
    // Pads with zeros on the left: 10 becomes "10.000" and then "0010.000". The min keeps the
    // unsigned subtraction from wrapping round when a number is longer than the field.
    return std::string(RATIO_WIDTH - std::min(RATIO_WIDTH, number.size()), '0') + number;
}

template <class Choice>
bool parseChoice(std::string_view text, Choice last, Choice& choice) {
    if (text.size() != 1 || text < "0" || text > print(last))
        return false;
    choice = static_cast<Choice>(text[0] - '0');
    return true;
}

bool parse(std::string_view text, bool& isOn) {
    return parseChoice(text, true, isOn);
}

bool parse(std::string_view text, Wiring& wiring) {
    return parseChoice(text, Wiring::FourWireUnbalanced, wiring);
}

bool parse(std::string_view text, double& ratio) {
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    // Printing the number again has to give the same text, so "0010.000" passes, while "10" and
    // "0010.00x" do not. Text that is no number leaves 0, which is below the lowest ratio.
    const bool isSound = number >= LOWEST_RATIO && number <= HIGHEST_RATIO && print(number) == text;
    if (isSound)
        ratio = number;
    return isSound;
}

/// `request` is what follows the command's code.
template <class Field>
bool carryOut(std::string_view request, Field& field) {
    // From ",0,0010.000," this cuts out "0010.000", 12 - 3 - 1 = 8 characters. The size check
    // comes first because ",0," alone also begins and ends as required, and its length would wrap
    // round.
    if (request.size() > CHANGE.size() && request.starts_with(CHANGE) && request.ends_with(','))
        return parse(request.substr(CHANGE.size(), request.size() - CHANGE.size() - 1), field);
    return request == QUERY;
}

} // namespace

std::string execute(std::string_view command, Function function, Settings& settings) {
    if (command == "B3,9,")
        return "B3,0," + print(function);
    if (command == "B9") {
        settings = {};
        return "B9,0";
    }

    // A command shorter than the code gives a short code that matches no setting, so the substr
    // further down never starts beyond the end.
    const std::string code(command.substr(0, CODE_SIZE));
    const Setting* setting = std::ranges::find(SETTINGS, code, &Setting::code);
    if (setting == std::end(SETTINGS))
        return refusalOf(command);
    const auto reply = [&](auto field) {
        const bool isDone = carryOut(command.substr(CODE_SIZE), settings.*field);
        return isDone ? code + std::string(DONE) + print(settings.*field) : refusalOf(command);
    };
    return std::visit(reply, setting->field);
}

std::string refusalOf(std::string_view command) {
    return std::string(command.substr(0, CODE_SIZE)) + ",1";
}

} // namespace simulator
