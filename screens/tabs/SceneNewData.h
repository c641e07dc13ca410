#pragma once

#include "screens/picker/DeviceListView.h"
#include "screens/tabs/TabScreen.h"

namespace btframework {

/// The new-measurement tab: the meters in range.
class SceneNewData : public TabScreen {
public:
    SceneNewData() : TabScreen(ORIGIN_NEW_MEASUREMENT) {}
    bool init();

    /// From now on a return to the foreground rebuilds the tab, and so starts a new scan.
    void handlingForeground();
    void unhandlingForeground();

private:
    void rebuild() override { show(engine::make<SceneNewData>()); }
    void willSwitchTab() override { _picker->dispose(); }

    engine::Ptr<DeviceListView> _picker;
};

} // namespace btframework
