/*
 * Lays out a menu downwards from the top right corner of the visible area. init makes the
 * backdrop, title and close button; each addMenuItem then adds a row and pushes the close button
 * below it. _nextItemTop carries the position from one row to the next, so items appear in the
 * order they are added. Every button reports through touchButtonCallback, which passes its tag to
 * the delegate.
 */
#include "screens/dialogs/ModalMenu.h"

using namespace engine;

namespace btframework {
namespace {

constexpr float GAP = 4;
/// An icon up to this wide is enlarged like the texts; a wider one is fitted to the icon column.
constexpr float SMALL_ICON = 32;

} // namespace

bool ModalMenu::init(ModalMenuDelegate* delegate) {
    if (!ModalLayer::init(BUSY_TINT))
        return false;
    _delegate = delegate;
    const float s = uiScale();
    const Rect visible = director().getVisibleRect();

    _menuLayer = addChild(LayerGradient::create(TRANSPARENT, BLACK, getContentSize(), Anchor::Left));
    // An invisible-text button as large as the layer, added before the title and items so that
    // they lie over it. A tap beside the items lands here and counts as NO_CHOICE.
    _menuLayer->addChild(Button::create(textButtonStyle("", getContentSize(), NO_CHOICE, buttonListener())));
    _menuLayer->addChild(
        Label::create(localized("modalmenu.title"), {.font = FONT_MEDIUM, .size = 36 * s, .color = COLOR_DIM}),
        visible.at(Anchor::TopRight) - Vec2{0, GAP}, Anchor::TopRight);
    _closeButton = _menuLayer->addChild(createTextButton(localized("modalmenu.close"), FONT_MEDIUM, 33 * s, NO_CHOICE),
                                        visible.at(Anchor::BottomRight) + Vec2{-GAP, GAP}, Anchor::BottomRight);
    // Leaves room for the title: a close button 40 high puts the first row 84 below the top.
    _nextItemTop = 2 * _closeButton->getHeight() + GAP;

    _menuLayer->runAction(actions::fadeIn(0.5f));
    return true;
}

Button* ModalMenu::createTextButton(const std::string& text, const char* font, float fontSize, int tag) {
    const Font measures{font, fontSize};
    // The button is exactly as large as its measured text, so font and size must be the same here
    // and in the style.
    ButtonStyle style = textButtonStyle(text, {measures.measure(text), measures.lineHeight()}, tag, buttonListener());
    style.font = font;
    style.fontSize = fontSize;
    return Button::create(style);
}

void ModalMenu::addMenuItem(const std::string& icon, const std::string& text, int tag) {
    const float s = uiScale();
    const float column = 48 * s;
    const Vec2 corner = director().getVisibleRect().at(Anchor::TopRight);
    const float y = corner.y - _nextItemTop - column / 2;

    auto* iconButton = Button::create({.normal = icon, .tag = tag, .onTouch = buttonListener()});
    // At scale 1 an icon 32 wide grows to 48, and one 64 wide shrinks by 0.75 to the same 48.
    iconButton->setScale(iconButton->getWidth() > SMALL_ICON ? column / iconButton->getWidth() : 1.5f * s);
    _menuLayer->addChild(iconButton, {corner.x - column / 2, y});
    const Button* textButton =
        _menuLayer->addChild(createTextButton(text, FONT_REGULAR, 30 * s, tag), {corner.x - column, y}, Anchor::Right);

    _nextItemTop += std::max(column, textButton->getHeight()) + GAP;
    // Moves the button from its first place at the bottom right to just under the newest row.
    _closeButton->place(corner - Vec2{GAP, _nextItemTop + GAP + _closeButton->getHeight()}, Anchor::TopRight);
}

void ModalMenu::touchButtonCallback(Widget* sender, TouchPhase phase) {
    if (phase == TouchPhase::Ended && (!_delegate || _delegate->ModalMenuClosing(this, sender->getTag())))
        close();
}

} // namespace btframework
