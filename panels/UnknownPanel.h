#pragma once

#include "screens/common/Theme.h"

/// Stands in while the meter's function is unknown, and for a function that has no panel.
class UnknownPanel : public engine::Layout {
public:
    static UnknownPanel* create(engine::Size size) { return engine::make<UnknownPanel>(size); }

    bool init(engine::Size size) {
        addChild(btframework::createSpinner(btframework::uiScale()), size.center());
        return true;
    }

    // It has no page, no footer and no buttons.
    void drawContents(engine::Size, engine::Vec2, float) {}
    void drawFooter(engine::Size, engine::Vec2, float) {}
    void touchButtonCallback(engine::Widget*, engine::TouchPhase) {}
};

using Contents5810Unknown = UnknownPanel;
using Contents5812Unknown = UnknownPanel;
