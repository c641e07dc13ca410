#pragma once

#include "engine/runtime/Director.h"

namespace btframework {

/// A square counts as landscape.
inline bool isPortrait() {
    const engine::Size visible = engine::director().getVisibleRect().size;
    return visible.width < visible.height;
}

} // namespace btframework
