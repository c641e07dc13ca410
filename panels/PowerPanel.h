#pragma once

#include "panels/common/ChartPage.h"
#include "panels/common/ReadingPanel.h"

/// The panel for power in one wiring. A balanced wiring has tabs; an unbalanced one has a single page, which fills up
/// as the phases are measured one after the other.
class PowerPanel : public ReadingPanel {
public:
    static PowerPanel* create(const PanelSetting& setting, const std::string& wiring) {
        return engine::makeWith<PowerPanel>(std::mem_fn(&PowerPanel::init), setting, wiring);
    }
    PowerPanel(const PanelSetting& setting, std::string wiring);

private:
    /// Also the tags of their tabs. The footer has no tab for a waveform, and skips its number.
    enum PageId { PAGE_TREND, PAGE_MMA = 2, PAGE_CHECKER, PAGE_3P3W_UNB, PAGE_3P4W_UNB };

    bool init();
    void setMeterModes(MeterDevice& meter) override;
    void updateData() override;

    Page* drawContents() override;
    Page* drawContents_Trend();
    Page* drawContents_MMA();
    Page* drawContents_Checker();
    Page* drawContents_3P3W_UNB();
    Page* drawContents_3P4W_UNB();
    Page* drawBalanced(Table table, const std::vector<Row>& rows);
    Page* drawUnbalanced(const std::vector<Row>& rows, float landscapeFontSize);
    Plot trendOf(const Row& series) const;

    std::string _wiring;
    /// All pages share the charted row, although an unbalanced page may not have it.
    Choices& _memory;
};

using Contents5810WATT = PowerPanel;
using Contents5812WATT = PowerPanel;
