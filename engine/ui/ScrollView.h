#pragma once

#include "engine/scene/Node.h"

#include <optional>

namespace engine {

/// A window onto a strip of items that the finger drags along. Only the items in sight are drawn or touched.
/// Places along the strip count down from the top, or right from the left.
class ScrollView : public Node {
public:
    void pushBackItem(Node* item);
    /// Adds an item before all others. A view that was at the start stays at the start.
    void pushFrontItem(Node* item);
    void removeAllItems();

    std::span<const Ptr<Node>> getChildrenInSight() const override;
    bool clipsChildren() const override { return true; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled() override;
    bool interceptsTouch(const Touch& touch) override;

protected:
    enum class Axis { Vertical, Horizontal };

    ScrollView(Axis axis, Size size);

    Vec2 getChildOffset() const override;
    /// The finger has let go.
    virtual void onReleased() {}
    /// Called in each frame in which no finger holds the strip.
    virtual void coast(float seconds) = 0;

    float startOf(const Node& item) const;
    /// The place on the strip at which the window starts.
    float getScroll() const { return _scroll; }
    void setScroll(float scroll) { change(_scroll, scroll); }
    float getMinScroll() const { return _start; }
    float getMaxScroll() const { return std::max(_start, _end - lengthOf(*this)); }
    float clamped(float scroll) const { return std::clamp(scroll, getMinScroll(), getMaxScroll()); }
    /// Moves part of the way to `scroll`, as a spring would.
    void easeTowards(float scroll, float seconds);

    /// In units a second.
    float velocity = 0;

private:
    float lengthOf(const Node& node) const;
    void placeItem(Node& item, float start);
    /// How far along the strip the finger has dragged.
    float dragOf(const Touch& touch) const;
    void update(float seconds);

    Axis _axis;
    float _start = 0;
    float _end = 0;
    float _scroll = 0;
    float _scrollAtLastFrame = 0;
    std::optional<float> _scrollAtTouch;
};

} // namespace engine
