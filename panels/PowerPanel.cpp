/*
 * Chooses the page for a power wiring and builds its rows from one table of quantities. init
 * settles the page in the remembered choices, drawContents dispatches on it, and the page
 * functions pair a database table with rows for a ChartPage or PassFailPage. Balanced pages list
 * the whole table; unbalanced ones list its leading entries, with a total and phases in columns.
 * The charted row is an index into that same order, so it keeps its meaning from page to page.
 */
#include "panels/PowerPanel.h"

#include "panels/common/PassFailPage.h"

namespace {

constexpr SpecialTexts SPECIALS{"OL   ", "Lo   ", "----   "};
constexpr float UNBALANCED_LIST_WIDTH = 320;

struct PowerQuantity {
    const char* titleKey;
    const char* unit;
    const LimitSetting* limits;
    ValueGroup WData::*group;
    /// What an unbalanced measurement has of it.
    float WUData::*total = nullptr;
    // Phases left out of an entry are null member pointers, which end the loop in unbalancedRow.
    std::array<float WUData::*, 3> phases{};
};

// The order is part of the logic: RowIndex values are positions here, and an unbalanced page takes
// the entries from 0 to its last row. An entry put before the power factor shifts both.
constexpr PowerQuantity QUANTITIES[] = {
    {"5810bt.aca", "A   ", &PassFailValues::ACA, &WData::a, nullptr, {&WUData::a1, &WUData::a2, &WUData::a3}},
    {"5810bt.acv", "V   ", &PassFailValues::ACV, &WData::v, nullptr, {&WUData::volt1, &WUData::volt2, &WUData::volt3}},
    {"5810bt.p", "kW  ", &PassFailValues::P, &WData::p, &WUData::p, {&WUData::p1, &WUData::p2, &WUData::p3}},
    {"5810bt.s", "kVA ", &PassFailValues::S, &WData::s, &WUData::s},
    {"5810bt.q", "kVar", &PassFailValues::Q, &WData::q, &WUData::q},
    {"5810bt.pf", "   ", &PassFailValues::PF, &WData::pf, &WUData::pf},
    {"5810bt.pa", "°  ", &PassFailValues::PA, &WData::pa},
};

enum RowIndex : size_t { ACTIVE_POWER_ROW = 2, POWER_FACTOR_ROW = 5 };

std::vector<Quantity> balancedQuantities() {
    std::vector<Quantity> quantities;
    for (const PowerQuantity& entry : QUANTITIES)
        quantities.push_back({localized(entry.titleKey), {entry.unit, SPECIALS}, fieldOf(entry.group), entry.limits});
    return quantities;
}

struct Unbalanced {
    size_t phases;
    RowIndex lastRow;
};

/// The total, or a free column where there is none, and then the phases.
Row unbalancedRow(const PowerQuantity& entry, size_t phases) {
    const std::string title = localized(entry.titleKey);
    const ValueFormat format{entry.unit, SPECIALS};
    Row row = {entry.total ? Cell{title, fieldOf(entry.total), format} : Cell{}};
    // With two phases, current gives a free cell, then titles ending in 1 and 2. Apparent power
    // has no phases, so its row is the total alone.
    for (size_t phase = 0; phase < phases && entry.phases[phase]; ++phase)
        row.push_back({title + std::to_string(phase + 1), fieldOf(entry.phases[phase]), format});
    return row;
}

std::vector<Row> unbalancedRows(Unbalanced wiring) {
    std::vector<Row> rows;
    for (size_t index = 0; index <= wiring.lastRow; ++index)
        rows.push_back(unbalancedRow(QUANTITIES[index], wiring.phases));
    return rows;
}

/// The chart has the total after the phases.
Row unbalancedSeries(const Row& row) {
    // The first cell is the total's place even when it is free. {P, P1, P2, P3} becomes {P1, P2,
    // P3, P}, while a current row just loses its free cell.
    Row series(row.begin() + 1, row.end());
    if (row.front().field)
        series.push_back(row.front());
    return series;
}

} // namespace

PowerPanel::PowerPanel(const PanelSetting& setting, std::string wiring)
    : ReadingPanel(setting, memoryOf<Choices>(setting)), _wiring(std::move(wiring)),
      _memory(memoryOf<Choices>(setting)) {}

bool PowerPanel::init() {
    if (_wiring == "3P3W-UNB" || _wiring == "3P4W-UNB") {
        _memory.page = _wiring == "3P3W-UNB" ? PAGE_3P3W_UNB : PAGE_3P4W_UNB;
        return initPanel({});
    }
    if (!live()) {
        _memory.page = viewOfFile() == FileView::Statistics ? PAGE_MMA : PAGE_TREND;
        return initPanel({});
    }
    // The memory may still hold an unbalanced page from another wiring, and no tab here leads to
    // one.
    if (_memory.page == PAGE_3P3W_UNB || _memory.page == PAGE_3P4W_UNB)
        _memory.page = PAGE_TREND;
    return initPanel({{PAGE_TREND, TREND_TAB}, {PAGE_MMA, MMA_TAB}, {PAGE_CHECKER, CHECKER_TAB}});
}

void PowerPanel::setMeterModes(MeterDevice& meter) {
    meter.setMMAMode(_memory.page == PAGE_MMA);
}

void PowerPanel::updateData() {
    // Table, rows and tabs are all chosen from the wiring when the panel is built, so a change
    // needs a rebuild, and this poll reads no data. A file has no live scene and keeps its wiring.
    if (live() && live()->wiring != _wiring)
        rebuild(Modes::Set);
    else
        ReadingPanel::updateData();
}

// The pages

Page* PowerPanel::drawContents() {
    switch (_memory.page) {
    case PAGE_MMA:
        return drawContents_MMA();
    case PAGE_CHECKER:
        return drawContents_Checker();
    case PAGE_3P3W_UNB:
        return drawContents_3P3W_UNB();
    case PAGE_3P4W_UNB:
        return drawContents_3P4W_UNB();
    default:
        return drawContents_Trend();
    }
}

Page* PowerPanel::drawContents_Trend() {
    return drawBalanced(Table::WATT, presentRows(balancedQuantities()));
}

Page* PowerPanel::drawContents_MMA() {
    return drawBalanced(Table::WATT_MMA, statisticsRows(balancedQuantities()));
}

Page* PowerPanel::drawContents_Checker() {
    return PassFailPage::create(settingFor(Table::WATT, _wiring), balancedQuantities(), ValueList::MARGIN);
}

Page* PowerPanel::drawContents_3P3W_UNB() {
    // Rows 0 to 2: current, voltage and active power, each with two phases.
    return drawUnbalanced(unbalancedRows({.phases = 2, .lastRow = ACTIVE_POWER_ROW}), /*landscapeFontSize=*/18);
}

Page* PowerPanel::drawContents_3P4W_UNB() {
    return drawUnbalanced(unbalancedRows({.phases = 3, .lastRow = POWER_FACTOR_ROW}), /*landscapeFontSize=*/14);
}

Page* PowerPanel::drawBalanced(Table table, const std::vector<Row>& rows) {
    // The remembered row is used as an index without a check, so it must lie within the balanced
    // list.
    return ChartPage::create(settingFor(table, _wiring), {trendOf(rows[_memory.chartedRow]), rows, _memory.chartedRow});
}

Page* PowerPanel::drawUnbalanced(const std::vector<Row>& rows, float landscapeFontSize) {
    const size_t charted = _memory.chartedRow;
    return ChartPage::create(
        settingFor(Table::WATT_UNB, _wiring),
        {.plot = charted < rows.size() ? trendOf(unbalancedSeries(rows[charted])) : Plot::trend({}),
         .rows = rows,
         .chartedRow = charted,
         .landscapeListWidth = UNBALANCED_LIST_WIDTH,
         .landscapeColumnFontSize = landscapeFontSize,
         .waitsForRows = false}); // The meter stands by until the user measures the first phase.
}

Plot PowerPanel::trendOf(const Row& series) const {
    return Plot::trend(series,
                       _memory.chartedRow == POWER_FACTOR_ROW ? Plot::Axis::PowerFactor : Plot::Axis::FollowsData);
}
