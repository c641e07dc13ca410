#pragma once

namespace btframework {
class BTData;
}
namespace engine {
class Scene;
}

// The scenes of the meter model that the data set belongs to, made in measurement/. Each begins a transaction, and is
// null when it cannot.

engine::Scene* createMeterMainScene(btframework::BTData* data, int originCode);
engine::Scene* createMeterSubScene(btframework::BTData* data, int originCode);
