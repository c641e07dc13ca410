#pragma once

#include "engine/scene/Node.h"

namespace engine {

enum class TouchPhase {
    Began,
    Moved,
    Ended,     ///< Lifted on the widget.
    Cancelled, ///< Lifted elsewhere, or taken over by a list.
};

class Widget;
using TouchListener = std::function<void(Widget* sender, TouchPhase phase)>;

/// A node that takes the touches that begin on it. While disabled, it lets them through to what lies beneath.
class Widget : public Node {
public:
    using Node::Node;

    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isPressed() const { return _pressed; }
    void setTouchListener(TouchListener listener) { _listener = std::move(listener); }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled() override;

protected:
    /// It was enabled, disabled, pressed or let go.
    virtual void onStateChanged() {}

private:
    void report(TouchPhase phase, bool pressed);

    TouchListener _listener;
    bool _enabled = true;
    bool _pressed = false;
};

/// A box that holds other nodes, and neither draws nor takes touches itself.
class Layout : public Node {
public:
    using Node::Node;
    static Layout* create(Size size = {}) { return makeNode<Layout>(size); }
};

} // namespace engine
