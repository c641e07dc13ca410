#pragma once

#include "engine/ui/ScrollView.h"

namespace engine {

/// Rows stacked from the top. It coasts after a flick, bounces at its ends, and follows the wheel.
class ListView : public ScrollView {
public:
    static ListView* create(Size size) { return makeNode<ListView>(size); }
    explicit ListView(Size size) : ScrollView(Axis::Vertical, size) {}

    void setScrollBarEnabled(bool enabled) { change(_scrollBar, enabled); }

    using ScrollView::getScroll;
    /// Jumps there, as far as the ends allow.
    void scrollTo(float scroll);
    /// Scrolls no further than it takes to show the whole item.
    void scrollIntoSight(const Node& item);

    bool onWheel(Vec2 position, float steps) override;

protected:
    void coast(float seconds) override;
    void drawOverChildren(Canvas& canvas) const override;

private:
    bool _scrollBar = true;
};

} // namespace engine
