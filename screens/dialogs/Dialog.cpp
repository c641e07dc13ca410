/*
 * Builds the shared panel of a dialog and handles its answer. initPanel has to run first, since
 * the other helpers place things on the panel it makes, and addCaption lowers the mark under which
 * a subclass puts its contents. Each button carries its result as its tag; on release that tag
 * goes through finish to mayClose, which decides whether the layer is removed.
 */
#include "screens/dialogs/Dialog.h"

#include <array>

using namespace engine;

namespace btframework {
namespace {

constexpr float BORDER = 12;
constexpr float SLIDE_SECONDS = 0.2f;

const char* titleKeyOf(DialogResult result) {
    constexpr const char* KEYS[] = {"msgbox.ok",     "msgbox.cancel", "msgbox.abort", "msgbox.retry",
                                    "msgbox.ignore", "msgbox.yes",    "msgbox.no"};
    // The keys follow the order of DialogResult, which starts at 1: RESULT_YES is 6 and reads
    // entry 5, "msgbox.yes". A new result needs its key at the same place.
    return KEYS[result - RESULT_OK];
}

} // namespace

Size Dialog::withButtonRow(Size contents) {
    // At scale 1, contents of 400 by 128 give a panel of 408 by 188.
    return contents.grown(8 * uiScale(), 52 * uiScale() + 8);
}

bool Dialog::initPanel(Size size) {
    if (!ModalLayer::init(DIALOG_TINT))
        return false;
    _panel = addChild(Node::create(size), director().getVisibleRect().center());
    // The frame is 12 units larger on each side, so the border lies outside the panel's own size
    // and takes no room from the contents.
    _panel->addChild(Sprite::createNineSlice("msgbox.png", size.grown(2 * BORDER, 2 * BORDER)), size.center());
    _belowCaption = size.height - 4 * uiScale();
    return true;
}

Label* Dialog::addCaption(const std::string& text, Color color) {
    const float s = uiScale();
    auto* caption = Label::create(text, {.font = FONT_MEDIUM,
                                         .size = 24 * s,
                                         .color = color,
                                         .box = {_panel->getWidth() - 8 * s, 0},
                                         .overflow = Overflow::Shrink});
    _panel->addChild(caption, {4 * s, _belowCaption}, Anchor::TopLeft);
    _belowCaption -= caption->getHeight() + 4 * s;
    return caption;
}

void Dialog::addButtons(std::span<const DialogResult> results) {
    const float s = uiScale();
    // At scale 1 a panel 408 wide with two buttons has columns of 200, with centres at 104 and
    // 304.
    const float column = (_panel->getWidth() - 8 * s) / results.size();
    float x = 4 * s + column / 2;
    for (const DialogResult result : results) {
        auto* button =
            Button::create(textButtonStyle(localized(titleKeyOf(result)), Size{100, 48} * s, result, buttonListener()));
        _panel->addChild(button, {x, 26 * s});
        if (result == RESULT_OK)
            _okButton = button;
        x += column;
    }
}

void Dialog::addOkAndCancel() {
    addButtons(std::array{RESULT_OK, RESULT_CANCEL});
}

void Dialog::setOkEnabled(bool enabled) {
    // Needs addButtons to have been given RESULT_OK before, as _okButton is set nowhere else.
    _okButton->setEnabled(enabled);
    _okButton->setColor(enabled ? WHITE : COLOR_DIM);
}

void Dialog::slideIn(std::function<void()> whenDone, float depth) {
    const Vec2 place = _panel->getPosition();
    // The target is read before the move starts. With a depth of 0.5 the panel's top edge begins
    // at the bottom of the parent, just out of view.
    _panel->runAction(actions::moveBackOut({place.x, -_panel->getHeight() * depth}, place, SLIDE_SECONDS),
                      std::move(whenDone));
}

void Dialog::touchButtonCallback(Widget* sender, TouchPhase phase) {
    if (phase == TouchPhase::Ended)
        finish(static_cast<DialogResult>(sender->getTag()));
}

void Dialog::finish(DialogResult result) {
    if (mayClose(result))
        close();
}

} // namespace btframework
