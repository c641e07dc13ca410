#include "core/models/MeterScenes.h"

engine::Scene* createMeterMainScene(btframework::BTData* /*data*/, int /*originCode*/) {
    return nullptr;
}

engine::Scene* createMeterSubScene(btframework::BTData* /*data*/, int /*originCode*/) {
    return nullptr;
}
