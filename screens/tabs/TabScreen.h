#pragma once

#include "core/datasets/BTDataManager.h"
#include "core/models/OriginCode.h"
#include "screens/common/Bands.h"
#include "screens/common/Screen.h"

namespace btframework {

/// What the three tab screens share: the green bands, the tab bar, and opening a data set. A tab is known by its
/// origin code.
class TabScreen : public Screen {
public:
    /// The stored-data tab opens on the model's data sets, or without a model on its model selection. Null for an
    /// origin code that is no tab's.
    static TabScreen* create(int tab, const std::string& modelID = {});

protected:
    explicit TabScreen(OriginCode tab) : _tab(tab) {}

    engine::Node* addContents() { return addBand(*this, _bands.contents, TAB_COLORS.contents); }
    engine::Node* addHeader() { return addHeaderBand(*this, _bands.header, TAB_COLORS.header); }
    engine::Node* addFooter() { return addFooterBand(*this, _bands.footer, TAB_COLORS.footer); }

    /// The header with the tab's title, which it gives.
    engine::Label* drawTitleHeader();
    void drawTabBar();
    /// A line of black text at the top of the contents.
    static void addNotice(engine::Node& contents, const char* textKey);
    /// Fills the contents with a list of the data sets. Each row is tagged with its index, and handed to `prepareRow`,
    /// which may be called in a later frame: it keeps what it needs.
    static void addDataList(engine::Node& contents, const BTDataManager::DataList& list,
                            const std::function<void(engine::Button& row, engine::Button& modelButton)>& prepareRow);

    /// Calls `fill` once the index of the data sets is up to date: at once when it is, and else once it has looked at
    /// the folders, a slice a frame, under a busy layer over `contents`. A tab made anew meanwhile goes on where this
    /// one stopped.
    static void whenIndexed(engine::Node& contents, std::function<void()> fill);
    /// Shows the data set in its model's viewer, which returns to this tab.
    void openData(BTData* data);
    /// The user is going to another tab, which has yet to be made.
    virtual void willSwitchTab() {}

private:
    void touchTabCallback(engine::Widget* sender, engine::TouchPhase phase);

    OriginCode _tab;
    BandLayout _bands = BandLayout::ofScreen();
};

} // namespace btframework
