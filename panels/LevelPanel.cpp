/*
 * Shows one level, such as the current, together with its frequency, as a trend, a waveform,
 * statistics or a pass/fail check. A live scene offers all four as tabs and has the meter's modes
 * set to suit the page; a file fixes the page by the view it holds. Each page builds its rows from
 * the same two quantities, read from the record type of its table.
 */
#include "panels/LevelPanel.h"

#include "measurement/charts/WaveChartView.h"
#include "panels/common/ChartPage.h"
#include "panels/common/PassFailPage.h"

namespace {

constexpr SpecialTexts SPECIALS{"OL   ", "Lo  ", "----  "};

// Record must match the table of the page, as the fields are taken from that type: RMSData for
// Table::RMS and Table::RMS_MMA, WAVEData for Table::WAVE.
template <class Record>
std::vector<Quantity> quantitiesOf(const Level& level) {
    return {
        {localized("5810bt.freq"), {"Hz ", SPECIALS, Digits::OneDecimal}, fieldOf(&Record::f), &PassFailValues::F},
        {localized(level.titleKey), {level.paddedUnit, SPECIALS}, fieldOf(&Record::rms), level.limits},
    };
}

} // namespace

// The memory is looked up by level type as well, so the page and row chosen for one level do not
// carry over to another.
LevelPanel::LevelPanel(const PanelSetting& setting, const Level& level)
    : ReadingPanel(setting, memoryOf<Memory>(setting, level.type)), _level(level),
      _memory(memoryOf<Memory>(setting, level.type)) {}

bool LevelPanel::init() {
    if (live())
        return initPanel(
            {{PAGE_TREND, TREND_TAB}, {PAGE_WAVE, WAVE_TAB}, {PAGE_MMA, MMA_TAB}, {PAGE_CHECKER, CHECKER_TAB}});
    constexpr PageId PAGES_OF_FILES[] = {PAGE_TREND, PAGE_WAVE, PAGE_MMA};
    // The file's view is the index, so the array must keep the order of FileView's enumerators and
    // cover them all.
    _memory.page = PAGES_OF_FILES[int(viewOfFile())];
    return initPanel({});
}

void LevelPanel::setMeterModes(MeterDevice& meter) {
    // Either way the mode that the page needs is set before the other is cleared. Trend and
    // checker end with both off.
    if (_memory.page == PAGE_MMA) {
        meter.setMMAMode(true);
        meter.setWaveMode(false);
    } else {
        meter.setWaveMode(_memory.page == PAGE_WAVE);
        meter.setMMAMode(false);
    }
}

Page* LevelPanel::drawContents() {
    switch (_memory.page) {
    case PAGE_WAVE:
        return drawContents_Wave();
    case PAGE_MMA:
        return drawContents_MMA();
    case PAGE_CHECKER:
        return drawContents_Checker();
    default:
        return drawContents_Trend();
    }
}

Page* LevelPanel::drawContents_Trend() {
    const std::vector<Row> rows = presentRows(quantitiesOf<RMSData>(_level));
    const size_t charted = _memory.chartedRow;
    return ChartPage::create(settingFor(Table::RMS, _level.type), {Plot::trend(rows[charted]), rows, charted});
}

Page* LevelPanel::drawContents_Wave() {
    const Plot plot = Plot::snapshot(WaveChartView::create(), localized(_level.titleKey), fieldOf(&WAVEData::samples));
    return ChartPage::create(settingFor(Table::WAVE, _level.type), {plot, presentRows(quantitiesOf<WAVEData>(_level))});
}

Page* LevelPanel::drawContents_MMA() {
    std::vector<Row> rows = statisticsRows(quantitiesOf<RMSData>(_level));
    // Only the level has a peak, so its row gets one more cell than the frequency's.
    rows[LEVEL_ROW].push_back({localized("5810bt.peak"), fieldOf(&RMSData::rmsPeak), {_level.paddedUnit, SPECIALS}});
    const size_t charted = _memory.chartedRow;
    return ChartPage::create(settingFor(Table::RMS_MMA, _level.type), {Plot::trend(rows[charted]), rows, charted});
}

Page* LevelPanel::drawContents_Checker() {
    // Compares addresses, so _level must refer to the shared CURRENT object for the inset to be
    // dropped.
    const float valueInset = &_level == &CURRENT ? 0 : ValueList::MARGIN;
    return PassFailPage::create(settingFor(Table::RMS, _level.type), quantitiesOf<RMSData>(_level), valueInset);
}
