#include "database/UnbalancedSteps.h"

#include "database/Schema.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace {

using enum UnbalancedSteps::Value;

constexpr size_t WIRING_FIELD = FIRST_DATA_FIELD;
constexpr size_t STEP_FIELD = WIRING_FIELD + 1;

struct Step {
    const char* word;
    std::vector<UnbalancedSteps::Value> values; ///< What the fields after the word hold.
};

struct Result {
    const char* wiring;
    const char* lastStep;
    std::vector<UnbalancedSteps::Value> values; ///< What the fields after the wiring hold.
};

const Step STEPS[] = {
    {"1st", {A1, V1, P1}},
    {"2nd", {A2, V2, P2}},
    {"3rd", {A3, V3, P3}},
};

const Result RESULTS[] = {
    {"3P3W-UNB", "2nd", {P, P1, P2}},
    {"3P4W-UNB", "3rd", {P, S, Q, PF, P1, P2, P3}},
};

} // namespace

bool UnbalancedSteps::isUnbalanced(const std::string& wiring) {
    return std::ranges::any_of(RESULTS, [&](const Result& result) { return result.wiring == wiring; });
}

bool UnbalancedSteps::holds(const Fields& fields) {
    if (fields.size() <= STEP_FIELD)
        return false;
    const std::string& mode = fields[MODE_FIELD];
    if (mode == "MEAS") {
        const auto* step = std::ranges::find(STEPS, fields[STEP_FIELD], &Step::word);
        return step == std::end(STEPS) || fits(step->values, fields, STEP_FIELD + 1);
    }
    if (mode == "RESULT") {
        const auto* result = std::ranges::find(RESULTS, fields[WIRING_FIELD], &Result::wiring);
        return result != std::end(RESULTS) && fits(result->values, fields, WIRING_FIELD + 1);
    }
    return true;
}

UnbalancedSteps::Outcome UnbalancedSteps::take(const Fields& fields) {
    if (fields.size() <= STEP_FIELD)
        return Outcome::Refused;
    std::fill(_values.begin() + P, _values.end(), NO_VALUE_TEXT); // The totals belong to the result's row alone.

    const std::string& mode = fields[MODE_FIELD];
    if (mode == "STBY") {
        if (fields[STEP_FIELD] == STEPS[0].word)
            _values.fill(NO_VALUE_TEXT);
        return Outcome::Standby;
    }
    if (mode == "MEAS")
        return takeMeasuring(fields);
    return mode == "RESULT" ? takeResult(fields) : Outcome::Row;
}

UnbalancedSteps::Outcome UnbalancedSteps::takeMeasuring(const Fields& fields) {
    for (const Step& step : STEPS) {
        if (step.word == fields[STEP_FIELD] && !fill(step.values, fields, STEP_FIELD + 1))
            return Outcome::Refused;
    }
    _lastStep = fields[STEP_FIELD];
    return Outcome::Row;
}

UnbalancedSteps::Outcome UnbalancedSteps::takeResult(const Fields& fields) {
    for (const Result& result : RESULTS) {
        if (result.wiring == fields[WIRING_FIELD] && result.lastStep == _lastStep &&
            fill(result.values, fields, WIRING_FIELD + 1))
            return Outcome::Row;
    }
    return Outcome::Refused;
}

bool UnbalancedSteps::fits(const std::vector<Value>& values, const Fields& fields, size_t firstField) {
    if (fields.size() < firstField + values.size())
        return false;
    const std::vector<Column>& columns = schemaOf(Table::WATT_UNB).values;
    for (size_t i = 0; i < values.size(); ++i) {
        if (!columns[values[i]].takes(fields[firstField + i])) {
            engine::log("A WATT record line was refused: its field %zu is no value of its column", firstField + i);
            return false;
        }
    }
    return true;
}

bool UnbalancedSteps::fill(const std::vector<Value>& values, const Fields& fields, size_t firstField) {
    if (!fits(values, fields, firstField))
        return false;
    const std::vector<Column>& columns = schemaOf(Table::WATT_UNB).values;
    for (size_t i = 0; i < values.size(); ++i)
        _values[values[i]] = columns[values[i]].withoutUnit(fields[firstField + i]);
    return true;
}
