/*
 * The device picker slides in from the bottom, and other codes flip back to a tab. Only that
 * second path reads `context->data`, which must be set there.
 */
#include "screens/common/Origin.h"

#include "screens/picker/DeviceListView.h"
#include "screens/tabs/TabScreen.h"

namespace btframework {

bool returnToOrigin(int originCode, BTContext* context) {
    if (originCode == ORIGIN_DEVICE_PICKER)
        return engine::director().replaceScene(DeviceListView::createScene(context), slideFrom(engine::Anchor::Bottom));
    return engine::director().replaceScene(TabScreen::create(originCode, context->data->getModelID()), flipBack());
}

} // namespace btframework
