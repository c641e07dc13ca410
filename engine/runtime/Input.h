#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Hands the one finger, and the wheel, to the nodes of the scene. Positions are in the scene's coordinates.
class Input {
public:
    void touchBegan(Vec2 position);
    void touchMoved(Vec2 position);
    void touchEnded(Vec2 position);
    void cancelTouch();
    void wheel(Vec2 position, float steps);

private:
    /// Lets the ancestors of the holder take the touch over.
    void offerToAncestors();
    /// Whether the holder is still there to be told, and nothing has come to cover it.
    bool holderIsLive() const;

    Ptr<Node> _holder;
    Ptr<Node> _frontAtStart;
    Touch _touch;
};

} // namespace engine
