#pragma once

#include "panels/common/Level.h"
#include "panels/common/ReadingPanel.h"

/// The panel for AC current, or for AC voltage: that level and its frequency.
class LevelPanel : public ReadingPanel {
public:
    static LevelPanel* create(const PanelSetting& setting, const Level& level) {
        return engine::makeWith<LevelPanel>(std::mem_fn(&LevelPanel::init), setting, level);
    }
    LevelPanel(const PanelSetting& setting, const Level& level);

private:
    /// Also the tags of their tabs.
    enum PageId { PAGE_TREND, PAGE_WAVE, PAGE_MMA, PAGE_CHECKER };
    enum RowIndex { FREQUENCY_ROW, LEVEL_ROW };

    struct Memory : Choices {
        Memory() { chartedRow = LEVEL_ROW; }
    };

    bool init();
    void setMeterModes(MeterDevice& meter) override;
    Page* drawContents() override;
    Page* drawContents_Trend();
    Page* drawContents_Wave();
    Page* drawContents_MMA();
    Page* drawContents_Checker();

    const Level& _level;
    Memory& _memory;
};

using Contents5810ACA = LevelPanel;
using Contents5810ACV = LevelPanel;
using Contents5812ACA = LevelPanel;
using Contents5812ACV = LevelPanel;
