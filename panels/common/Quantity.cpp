/*
 * Turns quantities into rows of cells, each holding a title, a format and a function that reads
 * one part of a `ValueGroup` out of a reading. `presentRows` and `statisticsRows` run one member
 * function over the whole vector, so a row has the same index as its quantity. `ValueFormat`
 * writes a number as text with its unit.
 */
#include "panels/common/Quantity.h"

#include "core/text/LocalizedString.h"
#include "database/Datasource.h"
#include "engine/base/Format.h"

#include <algorithm>

namespace {

Cell cellOf(const Quantity& quantity, std::string title, float ValueGroup::*part) {
    // The lambda holds its own copy of `group`, so a cell can outlive its quantity.
    return {std::move(title), [group = quantity.group, part](const Reading& reading) { return group(reading).*part; },
            quantity.format};
}

std::vector<Row> rowsOf(const std::vector<Quantity>& quantities, Row (Quantity::*toRow)() const) {
    std::vector<Row> rows(quantities.size());
    std::ranges::transform(quantities, rows.begin(), toRow);
    return rows;
}

} // namespace

std::string ValueFormat::numberOf(float value) const {
    return digits == Digits::OneDecimal ? engine::format("%.1f", value) : Datasource::toMeasString(value);
}

std::string ValueFormat::textOf(float value) const {
    // Special values are matched exactly and before any formatting, and their texts get no unit.
    if (value == OVER_RANGE_VALUE)
        return specials.overRange;
    if (value == UNDER_RANGE_VALUE)
        return specials.underRange;
    return value == NO_VALUE ? specials.noValue : numberOf(value) + unit;
}

Row Quantity::present() const {
    return {cellOf(*this, title, &ValueGroup::inst)};
}

Row Quantity::statistics() const {
    return {cellOf(*this, title, &ValueGroup::inst), cellOf(*this, localized("5810bt.max"), &ValueGroup::max),
            cellOf(*this, localized("5810bt.min"), &ValueGroup::min),
            cellOf(*this, localized("5810bt.avg"), &ValueGroup::avg)};
}

std::vector<Row> presentRows(const std::vector<Quantity>& quantities) {
    return rowsOf(quantities, &Quantity::present);
}

std::vector<Row> statisticsRows(const std::vector<Quantity>& quantities) {
    return rowsOf(quantities, &Quantity::statistics);
}
