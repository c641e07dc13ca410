/*
 * Fills the tab's contents with the device picker, and rebuilds the whole tab, picker included,
 * when the surface changes or the app returns to the foreground.
 */
#include "screens/tabs/SceneNewData.h"

namespace btframework {

bool SceneNewData::init() {
    _picker = engine::make<DeviceListView>(addContents(), nullptr);
    drawTitleHeader();
    drawTabBar();
    handlingRotate();
    handlingForeground();
    return _picker != nullptr;
}

void SceneNewData::handlingForeground() {
    listen(EVENT_FOREGROUND, [this] { rebuild(); });
}

void SceneNewData::unhandlingForeground() {
    engine::director().getEvents().removeListeners(EVENT_FOREGROUND);
}

} // namespace btframework
