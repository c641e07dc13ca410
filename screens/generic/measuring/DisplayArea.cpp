/*
 * Holds a frame with the live display inside and a size button above it. Each drawDisplay()
 * replaces the display and then sets the frame's picture by the new one's tag, so init() has to
 * make the frame before the first draw.
 */
#include "screens/generic/measuring/DisplayArea.h"

#include "screens/generic/measuring/Tags.h"

using namespace engine;

namespace btframework::measuring {
namespace {

const char* framePictureFor(int tag) {
    switch (tag) {
    case DisplayArea::TAG_PINK:
        return "display_pink.png";
    case DisplayArea::TAG_GREEN:
        return "display_lightgreen.png";
    default:
        return "display.png";
    }
}

} // namespace

bool DisplayArea::init(BTContext* context, Size size, const TouchListener& onTouch) {
    _context = context;
    setContentSize(size);
    _frame = addChild(Sprite::createNineSlice(framePictureFor(TAG_WHITE), size.grown(-2, -2)), size.center());
    drawDisplay(0);

    // Chosen once, from the mode at creation; drawDisplay() leaves the button as it is.
    auto* sizeButton = Button::create(context->fullDisplay ? iconButtonStyle("disp_normal", TAG_NORMAL_DISPLAY, onTouch)
                                                           : iconButtonStyle("disp_full", TAG_FULL_DISPLAY, onTouch));
    sizeButton->setZOrder(1); // Above every display to come.
    addChild(sizeButton, size.at(Anchor::TopRight) - Vec2{4, 4}, Anchor::TopRight);
    return true;
}

// Finds the previous display by its name. If the context returns none, the old one is gone
// already, and the area stays empty in the default frame.
void DisplayArea::drawDisplay(float elapsed) {
    constexpr const char* NAME = "display";
    if (Node* previous = getChildByName(NAME))
        previous->removeFromParent();

    Node* display = _context->createDisplay(elapsed);
    if (display) {
        display->setName(NAME);
        addChild(scaledToFit(display, getContentSize()), getBounds().center());
    }
    _frame->setPicture(framePictureFor(display ? display->getTag() : TAG_WHITE));
}

} // namespace btframework::measuring
