#pragma once

#include "measurement/dialogs/FileSaveView.h"
#include "measurement/scenes/LiveScene.h"
#include "panels/common/Page.h"
#include "screens/dialogs/MessageBox.h"

#include <functional>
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

/// How the tab of a kind of page looks, in whatever panel.
struct TabLook {
    const char* picture;
    const char* captionKey;
};

inline constexpr TabLook TREND_TAB{"tab_trend", "5810bt.trend"};
inline constexpr TabLook WAVE_TAB{"tab_wave", "5810bt.wave"};
inline constexpr TabLook BAR_TAB{"tab_harm", "5810bt.bar"};
inline constexpr TabLook MMA_TAB{"tab_mma", "5810bt.mma"};
inline constexpr TabLook CHECKER_TAB{"tab_check", "5810bt.pass_fail"};

/// A tab of the footer. Its tag is the number of its page in its panel.
struct Tab {
    int page;
    TabLook look;
};

/// What the current, voltage, harmonics and power panels share: one page, the tabs under it, the poll, and saving.
///
/// A panel never changes its page. It notes what the user chose in a memory that outlives it, and has its scene make it
/// anew.
class ReadingPanel : public engine::Layout, public FileSaveViewDelegate, public btframework::MessageBoxDelegate {
public:
    bool FileSaveViewClosing(const FileSaveView* view, FileSaveViewResult result) override;
    /// The answer to whether a file of the typed name is to be replaced.
    bool MessageBoxClosing(const btframework::MessageBox* box, btframework::MessageBoxResult result) override;

protected:
    /// The choices that every panel remembers.
    struct Choices {
        /// The panel's own number of the page on show. Every panel's first page is its trend.
        int page = 0;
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
    bool initPanel(const std::vector<Tab>& tabs);

    /// Queues the commands that make the meter send what the page shows.
    virtual void setMeterModes(MeterDevice& meter) = 0;
    virtual Page* drawContents() = 0;
    virtual void updateData();
    /// What the viewer's kind of file holds, and so which page shows it.
    enum class FileView { Trend, Waveform, Statistics };
    FileView viewOfFile() const;
    /// For the page of that table's rows of that type or wiring.
    PageSetting settingFor(Table table, const std::string& type);
    /// Hears a button let go, and hands its tag to the handler.
    static engine::TouchListener onEnded(std::function<void(int tag)> handler);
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
    void onTab(int page);
    void onRow(int tag);
    void openFileSaveView();
    void askToReplace(const std::string& fileName);
    void save(const std::string& fileName, const std::string& comment, engine::platform::OlderFile older);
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
