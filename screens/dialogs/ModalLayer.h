#pragma once

#include "screens/common/Theme.h"

namespace btframework {

inline constexpr engine::Color DIALOG_TINT{117, 83, 37, 128};
inline constexpr engine::Color BUSY_TINT{0, 0, 0, 128};

/// A tinted layer over the whole screen that takes every touch, whichever node it is a child of.
class ModalLayer : public engine::LayerColor {
public:
    static ModalLayer* create() { return engine::make<ModalLayer>(DIALOG_TINT); }
    ModalLayer() : LayerColor(engine::TRANSPARENT, {}) {}
    bool init(const engine::Color& tint);

    void close() { removeFromParent(); }

    bool onTouchBegan(const engine::Touch& touch) override { return covers(touch.position); }
    bool onWheel(engine::Vec2 position, float) override { return covers(position); }

private:
    bool covers(engine::Vec2 point) const { return isOverlay() || containsScenePoint(point); }
};

/// The overlay that a screen puts over itself while it waits. Its owner closes it.
class ModalBusy : public ModalLayer {
public:
    static ModalBusy* create() { return engine::make<ModalBusy>(); }
    /// Covers only that area of its parent, so that the header and the footer around it stay usable.
    static ModalBusy* createWithin(const engine::Rect& area) { return engine::make<ModalBusy>(area); }

    bool init();
    bool init(const engine::Rect& area);
};

} // namespace btframework
