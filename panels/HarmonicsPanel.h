#pragma once

#include "panels/common/ChartPage.h"
#include "panels/common/Level.h"
#include "panels/common/ReadingPanel.h"

/// The panel for the harmonics of the current or of the voltage: the level, its distortion, and the orders 1 to 30.
/// The band above its chart chooses the kind and the scale, and shows the fundamental frequency that the meter is set
/// to.
class HarmonicsPanel : public ReadingPanel, public MeterDeviceDelegate {
public:
    static HarmonicsPanel* create(const PanelSetting& setting) {
        return engine::makeWith<HarmonicsPanel>(std::mem_fn(&HarmonicsPanel::init), setting);
    }
    explicit HarmonicsPanel(const PanelSetting& setting);

    void onReceived(const std::string& reply) override;

private:
    /// Also the tags of their tabs.
    enum PageId { PAGE_TREND, PAGE_BAR, PAGE_MMA };
    /// From the left of the band.
    enum ButtonTag { TAG_CURRENT = 202, TAG_VOLTAGE, TAG_PERCENT, TAG_LOG };

    struct Memory : Choices {
        const Level* kind = &CURRENT;
        /// The orders in percent of the fundamental.
        bool percentMode = false;
        bool logMode = false;
        std::string frequencyText = "--Hz";
    };

    bool init();
    void followFile();
    void setMeterModes(MeterDevice& meter) override;
    void onBandTap(int tag);

    Page* drawContents() override;
    ChartPage* drawContents_Trend();
    ChartPage* drawContents_Harm();
    ChartPage* drawContents_MMA();
    /// What the list shows.
    std::vector<Quantity> listed() const;
    /// Of an order its level, in percent mode too.
    Quantity charted() const;

    void fillBand(ChartPage& page);
    void addKindButton(ChartPage& page, ButtonTag tag, const Level& kind);
    engine::Button* addBandButton(ChartPage& page, ButtonTag tag, const std::string& title, bool isOn);

    Memory& _memory;
    engine::Ptr<engine::Label> _frequencyLabel;
};

using Contents5810HARM = HarmonicsPanel;
using Contents5812HARM = HarmonicsPanel;
