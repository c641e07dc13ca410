/*
 * Builds the footer: a Save button over the whole bar and, on top of it, an Auto check box made of
 * two faces of which one shows. Touches go to the listener passed in, told apart by tag. The bar
 * keeps no checked state of its own, so its owner calls showAuto after a change.
 */
#include "screens/generic/measuring/SaveBar.h"

#include "screens/common/FacePair.h"
#include "screens/generic/measuring/Tags.h"

using namespace engine;

namespace btframework::measuring {
namespace {

constexpr FacePair PRESSED_ICON{"save_1", "save_0"};

Button* createAutoFace(const char* picture, const TouchListener& onTouch) {
    auto* face = Button::create(iconButtonStyle(picture, TAG_AUTO, onTouch));
    addButtonCaption(*face, localized("scene.auto"));
    return face;
}

} // namespace

bool SaveBar::init(Size size, bool autoChecked, const TouchListener& onTouch) {
    setContentSize(size);
    addSaveButton(onTouch);
    CHECK_BOX.addTo(*this, createAutoFace("checked", onTouch), createAutoFace("unchecked", onTouch),
                    {size.width - 80 * uiScale(), size.height / 2});
    showAuto(autoChecked);
    return true;
}

void SaveBar::addSaveButton(const TouchListener& onTouch) {
    const float s = uiScale();
    const Size size = getContentSize();
    // Captures the listener by copy, as touches come after this method has returned. The icon
    // follows the pressed state in every phase.
    const auto showPressAndReport = [onTouch](Widget* sender, TouchPhase phase) {
        PRESSED_ICON.show(*sender, sender->isPressed());
        onTouch(sender, phase);
    };
    Button* button = addChild(Button::create(boxButtonStyle("savebtn", size, TAG_SAVE, showPressAndReport)));

    Sprite* icon = Sprite::create("save_0.png", s);
    // The icon's top edge meets the bar's: 40 high at scale 2 in a bar of 100, its centre lies at
    // 60.
    PRESSED_ICON.addTo(*button, Sprite::create("save_1.png", s), icon,
                       size.at(Anchor::Top) - Vec2{0, icon->getHeight() * s / 2});
    PRESSED_ICON.show(*button, false);
    button->addChild(Label::create(localized("scene.save"), {.font = FONT_MEDIUM, .size = 20 * s}),
                     {size.width / 2, 2 * s}, Anchor::Bottom);
}

void SaveBar::showAuto(bool checked) {
    CHECK_BOX.show(*this, checked);
}

} // namespace btframework::measuring
