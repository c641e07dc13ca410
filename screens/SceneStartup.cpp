#include "screens/SceneStartup.h"

#include "core/app/FirstScene.h"
#include "core/bridge/NativeInterface.h"
#include "core/data/BTDataManager.h"
#include "screens/dialogs/ModalLayer.h"
#include "screens/tabs/TabScreen.h"

using namespace engine;

Scene* createFirstScene() {
    return make<btframework::SceneStartup>();
}

namespace btframework {

bool SceneStartup::init() {
    const Rect visible = director().getVisibleRect();
    addChild(Sprite::createTiled("startup.png", visible.size), visible.center());
    addChild(LayerGradient::create(BLACK.withAlpha(192), BLACK.withAlpha(128), director().getDesignSize()));
    addChild(ModalBusy::create());

    handlingRotate();
    schedule(1, [this](float) { checkPolling(); });
    return true;
}

void SceneStartup::checkPolling() {
    if (!NativeInterface::isReady())
        return;
    const bool hasData = !BTDataManager::getInstance()->getRecentDataList(1).empty();
    show(TabScreen::create(hasData ? ORIGIN_RECENT_DATA : ORIGIN_NEW_MEASUREMENT), fadeThrough(WHITE));
}

} // namespace btframework
