#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>

namespace simulator {

enum class Quantity {
    Frequency,
    Current,
    Voltage,
    Peak,
    ActivePower,
    ApparentPower,
    ReactivePower,
    PowerFactor,
    PhaseAngle,
    ThdF,
    ThdR,
    OrderLevel,
    OrderRate,
    Rotation,
};

/// One place on the meter's display.
struct Item {
    Item(Quantity quantity, int number = 0) : quantity(quantity), number(number) {}
    bool operator<(const Item& other) const {
        return std::pair(quantity, number) < std::pair(other.quantity, other.number);
    }

    Quantity quantity;
    int number; ///< The order of a harmonic (1 to 30) or the step of an unbalanced measurement (1 to 3); else 0.
};

/// A number in the unit that the meter shows (A, V, Hz, kW, kVA, kVar, degrees, %), or a text that is sent as it
/// stands: "OL", "Lo", "----", "3.2.1".
class Value {
public:
    Value(double number) : _content(number) {}
    Value(int number) : _content(static_cast<double>(number)) {}
    Value(std::string text) : _content(std::move(text)) {}
    Value(const char* text) : _content(text) {}

    /// Null for a text.
    const double* number() const { return std::get_if<double>(&_content); }
    /// As the meter sends it: a number has four digits, at most three of them decimals, and then its unit.
    std::string print(const char* unit) const;

private:
    std::variant<double, std::string> _content;
};

using HeldValues = std::map<Item, Value>;

std::string withDecimals(double number, int decimals);

} // namespace simulator
