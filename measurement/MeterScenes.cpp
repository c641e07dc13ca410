#include "core/models/MeterScenes.h"

#include "measurement/scenes/LiveScene.h"
#include "measurement/scenes/ViewerScene.h"

engine::Scene* createMeterMainScene(btframework::BTData* data, int originCode) {
    return LiveScene::create(data, originCode);
}

engine::Scene* createMeterSubScene(btframework::BTData* data, int originCode) {
    return ViewerScene::create(data, originCode);
}
