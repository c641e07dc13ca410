/*
 * Keeps the supported models behind a single instance, built on first use; lookups scan them in
 * order of registration.
 */
#include "core/models/ModelManager.h"

#include "core/models/MeterModel.h"

namespace btframework {

ModelManager::ModelManager() {
    // Goes through add, not registerModel, which would enter instance() again while the instance
    // is still being built.
    add(ZAN5810BT::create());
    add(ZAN5812BT::create());
}

ModelManager& ModelManager::instance() {
    static ModelManager manager;
    return manager;
}

void ModelManager::add(ModelDelegate* model) {
    if (model)
        _models.emplace_back(model);
}

void ModelManager::registerModel(ModelDelegate* model) {
    instance().add(model);
}

std::vector<ModelDelegate*> ModelManager::getModels() {
    const auto& models = instance()._models;
    return {models.begin(), models.end()};
}

ModelDelegate* ModelManager::getModel(const std::string& text) {
    for (ModelDelegate* model : instance()._models) {
        // An empty name would occur in every text, so a model must have one.
        if (text == model->modelID || text.find(model->modelName) != std::string::npos)
            return model;
    }
    return nullptr;
}

} // namespace btframework
