/*
 * Prints a number with at most three decimals and its unit, and a text unchanged.
 */
#include "simulator/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace simulator {
namespace {

constexpr int MOST_DECIMALS = 3;
constexpr double LARGEST_COUNT = 9999;

} // namespace

std::string Value::print(const char* unit) const {
    if (const auto* text = std::get_if<std::string>(&_content))
        return *text;
    int decimals = MOST_DECIMALS;
    // Rounds before it counts digits: 9.9996 would need 10000 at three decimals, so it takes two
    // and prints as 10.00.
    while (decimals > 0 && std::round(std::abs(*number()) * std::pow(10, decimals)) > LARGEST_COUNT)
        --decimals;
    return withDecimals(*number(), decimals) + unit;
}

std::string withDecimals(double number, int decimals) {
    char text[2 * std::numeric_limits<double>::max_exponent10];
    return {text, std::to_chars(text, std::end(text), number, std::chars_format::fixed, decimals).ptr};
}

} // namespace simulator
