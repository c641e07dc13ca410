#pragma once

#include "screens/dialogs/ModalLayer.h"

namespace btframework {

/// The busy look of `ModalBusy` over one area of its parent, while the rest of the screen stays usable: it takes the
/// touches of its area alone, so that a header and a footer around it still answer. Its owner removes it.
class BusyLayer : public engine::LayerColor {
public:
    /// `area` is in the parent's units.
    static BusyLayer* create(const engine::Rect& area) { return engine::make<BusyLayer>(area); }
    BusyLayer() : LayerColor(BUSY_TINT, {}) {}
    bool init(const engine::Rect& area);

    bool onTouchBegan(const engine::Touch& touch) override { return containsScenePoint(touch.position); }
    bool onWheel(engine::Vec2 position, float) override { return containsScenePoint(position); }
};

} // namespace btframework
