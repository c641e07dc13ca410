/*
 * Stretches the tinted layer over the design size and marks it as an overlay; the busy variant
 * adds a centred spinner.
 */
#include "screens/dialogs/ModalLayer.h"

using namespace engine;

namespace btframework {

bool ModalLayer::init(const Color& tint) {
    setColor(tint);
    setContentSize(director().getDesignSize());
    setOverlay(true);
    return true;
}

bool ModalBusy::init() {
    if (!ModalLayer::init(BUSY_TINT))
        return false;
    addChild(createSpinner(uiScale()), getBounds().center());
    return true;
}

} // namespace btframework
