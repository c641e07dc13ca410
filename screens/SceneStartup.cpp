#include "screens/SceneStartup.h"

#include "core/app/FirstScene.h"
#include "core/bridge/NativeInterface.h"
#include "core/datasets/BTDataManager.h"
#include "engine/runtime/Slices.h"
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
    if (_indexing || !NativeInterface::isReady())
        return;
    // The folders may hold more than a frame could read, so the index is built under the busy overlay, in slices.
    // A screen rebuilt meanwhile goes on where this one stopped.
    _indexing = true;
    Slices::run(*this, &BTDataManager::refreshSome, [this] { goOn(); });
}

void SceneStartup::goOn() {
    const bool hasData = !BTDataManager::getInstance()->getRecentDataList(1).empty();
    // Without a tab to go to, the next check tries again.
    _indexing = show(TabScreen::create(hasData ? ORIGIN_RECENT_DATA : ORIGIN_NEW_MEASUREMENT), fadeThrough(WHITE));
}

} // namespace btframework
