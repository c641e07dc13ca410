#pragma once

#include "engine/scene/Node.h"

// The ways in which nodes move, for `Node::runAction`.
namespace engine::actions {

/// Overshoots a little before it settles.
Action moveBackOut(Vec2 from, Vec2 to, float duration);
Action fadeIn(float duration);
/// Turns clockwise by `degrees` in every `period`, for ever.
Action spin(float degrees, float period);

} // namespace engine::actions
