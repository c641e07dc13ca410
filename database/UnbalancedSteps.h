#pragma once

#include <array>
#include <string>
#include <vector>

/// An unbalanced measurement in progress. The meter measures one phase after the other and reports each on a record
/// line of its own, then the totals; this gathers them into rows of all that is known so far.
class UnbalancedSteps {
public:
    using Fields = std::vector<std::string>;

    enum class Outcome {
        Refused, ///< Too short, with a value that is none, or a result out of turn. Nothing has changed.
        Standby, ///< Taken, with no row to store.
        Row,     ///< `values` is to be stored.
    };

    static bool isUnbalanced(const std::string& wiring);
    /// Whether the fields are a whole line of an unbalanced wiring, whatever the turn of its step. Logs why not.
    static bool holds(const Fields& fields);

    /// Takes the fields of a record line of an unbalanced wiring.
    Outcome take(const Fields& fields);
    /// The values of a WATT_UNB row.
    const auto& values() const { return _values; }

    enum Value { A1, A2, A3, V1, V2, V3, P1, P2, P3, P, S, Q, PF, VALUE_COUNT };

private:
    Outcome takeMeasuring(const Fields& fields);
    Outcome takeResult(const Fields& fields);
    static bool fits(const std::vector<Value>& values, const Fields& fields, size_t firstField);
    bool fill(const std::vector<Value>& values, const Fields& fields, size_t firstField);

    std::string _lastStep;
    std::array<std::string, VALUE_COUNT> _values;
};
