#pragma once

#include "screens/tabs/TabScreen.h"

namespace btframework {

/// The recent-data tab: the newest data sets of all models.
class SceneRecentData : public TabScreen {
public:
    SceneRecentData() : TabScreen(ORIGIN_RECENT_DATA) {}
    bool init();

private:
    void drawContents();
    void touchButtonCallback(engine::Widget* sender, engine::TouchPhase phase);
    void rebuild() override { show(engine::make<SceneRecentData>()); }

    BTDataManager::DataList _dataList;
};

} // namespace btframework
