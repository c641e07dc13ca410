#pragma once

#include "core/models/ModelDelegate.h"

#include <string>
#include <vector>

namespace btframework {

/// The supported models. It starts with the 5810 and the 5812, and keeps every model for the life of the process.
class ModelManager {
public:
    static void registerModel(ModelDelegate* model);

    /// In the order of registration.
    static std::vector<ModelDelegate*> getModels();
    /// The first model whose id is the text or whose name occurs in it, as in an advertised name. Null for none.
    static ModelDelegate* getModel(const std::string& text);

private:
    ModelManager();
    static ModelManager& instance();
    void add(ModelDelegate* model);

    std::vector<engine::Ptr<ModelDelegate>> _models;
};

} // namespace btframework
