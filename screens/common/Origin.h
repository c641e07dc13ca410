#pragma once

#include "core/context/BTContext.h"

namespace btframework {

/// Leaves a measuring or viewing screen for the one that the origin code names. False when it names none, or that
/// screen cannot be made.
bool returnToOrigin(int originCode, BTContext* context);

} // namespace btframework
