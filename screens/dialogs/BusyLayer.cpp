/*
 * Covers the given area and centres a spinner in it, in the layer's own coordinates.
 */
#include "screens/dialogs/BusyLayer.h"

using namespace engine;

namespace btframework {

bool BusyLayer::init(const Rect& area) {
    setContentSize(area.size);
    setPosition(area.origin);
    addChild(createSpinner(uiScale()), getBounds().center());
    return true;
}

} // namespace btframework
