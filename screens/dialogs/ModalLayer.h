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

    bool onTouchBegan(const engine::Touch&) override { return true; }
    bool onWheel(engine::Vec2, float) override { return true; }
};

/// The overlay that a screen puts over itself while it waits: nothing on the screen answers until its owner closes it.
/// `BusyLayer` waits over one area alone.
class ModalBusy : public ModalLayer {
public:
    static ModalBusy* create() { return engine::make<ModalBusy>(); }

    bool init();
};

} // namespace btframework
