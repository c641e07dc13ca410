#pragma once

#include "engine/engine.h"

namespace btframework {

/// The names of two nodes that lie in one place, and of which one shows at a time.
struct FacePair {
    const char* on;
    const char* off;

    /// Adds the two faces, centred on `center`. Call `show` next.
    void addTo(engine::Node& parent, engine::Node* onFace, engine::Node* offFace, engine::Vec2 center) const;
    /// Does nothing to a parent that lacks the faces.
    void show(const engine::Node& parent, bool isOn) const;
    bool isOn(const engine::Node& parent) const { return parent.getChildByName(on)->isVisible(); }
};

inline constexpr FacePair CHECK_BOX{"checked", "unchecked"};

} // namespace btframework
