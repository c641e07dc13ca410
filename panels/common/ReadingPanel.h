#pragma once

#include "measurement/dialogs/FileSaveView.h"
#include "measurement/scenes/LiveScene.h"
#include "panels/common/Page.h"

#include <map>
#include <optional>

/// What a scene tells the panel that it makes.
struct PanelSetting {
    btframework::BTContext* context;
    engine::Size size;
    /// Null in the viewer.
    LiveScene* main;
    /// Lets a live panel set the meter's modes.
    bool controlDevice;
};

/// Also the tag of a page's tab. No panel has both a waveform and bars.
enum PageId { PAGE_TREND, PAGE_WAVE, PAGE_BAR = PAGE_WAVE, PAGE_MMA, PAGE_CHECKER, PAGE_3P3W_UNB, PAGE_3P4W_UNB };

struct Tab {
    PageId page;
    const char* picture;
    const char* captionKey;
};

inline constexpr Tab TREND_TAB{PAGE_TREND, "tab_trend", "5810bt.trend"};
inline constexpr Tab WAVE_TAB{PAGE_WAVE, "tab_wave", "5810bt.wave"};
inline constexpr Tab BAR_TAB{PAGE_BAR, "tab_harm", "5810bt.bar"};
inline constexpr Tab MMA_TAB{PAGE_MMA, "tab_mma", "5810bt.mma"};
inline constexpr Tab CHECKER_TAB{PAGE_CHECKER, "tab_check", "5810bt.pass_fail"};

/// The frame of the current, voltage, harmonics and power panels: one page, the tabs under it, the poll, and saving.
///
/// A panel never changes its page. It notes what the user chose in a memory that outlives it, and has its scene make it
/// anew.
class ReadingPanel : public engine::Layout, public FileSaveViewDelegate {
public:
    bool FileSaveViewClosing(const FileSaveView* view, FileSaveViewResult result) override;

protected:
    /// The choices that every panel remembers.
    struct Choices {
        PageId page = PAGE_TREND;
        size_t chartedRow = 0;
        /// Where the list of the next panel stands, when it lists the same rows. However long the scene takes to make
        /// that panel, the user finds the list where it was left.
        std::optional<float> listScroll;
    };

    /// Whether the panel that is made anew sets the meter's modes.
    enum class Modes { Keep, Set };

    /// A model's memory of that kind, for the life of the process. `variant` tells several of one kind apart.
    template <class Memory>
    static Memory& memoryOf(const PanelSetting& setting, const std::string& variant = {}) {
        static std::map<std::string, Memory> memories;
        return memories[setting.context->data->getModelName() + variant];
    }

    ReadingPanel(const PanelSetting& setting, Choices& choices) : _setting(setting), _choices(choices) {}

    /// Builds the chosen page. Without tabs there is no footer.
    bool initFrame(const std::vector<Tab>& tabs);

    /// Queues the commands that make the meter send what the page shows.
    virtual void setMeterModes(MeterDevice& meter) = 0;
    virtual Page* drawContents() = 0;
    virtual void updateData();
    /// A tap on a tab, a row or the save button, or on a button of the panel's own.
    virtual void onTap(int tag);

    /// The page that shows the kind of file in the viewer.
    PageId pageOfFile() const;
    /// For the page of that table's rows of that type or wiring.
    PageSetting settingFor(Table table, const std::string& type);
    engine::TouchListener touchListener() { return std::bind_front(&ReadingPanel::touchButtonCallback, this); }
    /// Replaces this panel.
    void rebuild(Modes modes);

    /// Null in the viewer.
    LiveScene* live() const { return _setting.main; }
    btframework::BTData& data() const { return *_setting.context->data; }
    const PanelSetting& setting() const { return _setting; }

private:
    Datasource* datasource() const { return static_cast<Datasource*>(getUserData()); }
    void queueMeterModes();
    void watchMeterModes(bool hasNews);
    void drawFooter(const std::vector<Tab>& tabs);
    void touchButtonCallback(engine::Widget* sender, engine::TouchPhase phase);
    void openFileSaveView();
    void save(const std::string& fileName, const std::string& comment);
    bool refuse(const char* messageKey);

    PanelSetting _setting;
    Choices& _choices;
    engine::Size _pageSize;
    engine::Ptr<Page> _page;
    /// The live scene's count of readings when the page last had one of its own, or last asked for them.
    std::int64_t _readingsAccountedFor = 0;
    engine::Ptr<FileSaveView> _saveView;
    /// While a save runs.
    std::shared_ptr<DataExport> _saving;
};
