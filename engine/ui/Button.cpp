/*
 * Joins a picture and an optional title into one widget that follows its state. The constructor
 * makes both children first, because setting the size and colour passes them on to the children.
 * State changes swap the picture and may dim both.
 */
#include "engine/ui/Button.h"

namespace engine {
namespace {

/// How a button without a pressed picture shows that it is pressed.
constexpr int PRESSED_OPACITY = 150;

} // namespace

Button* Button::create(const ButtonStyle& style) {
    return makeNode<Button>(style);
}

Button::Button(const ButtonStyle& style) : _style(style) {
    Size natural = Picture::load(style.normal).getSize();
    _picture =
        addChild(style.nineSlice ? Sprite::createNineSlice(style.normal, natural) : Sprite::create(style.normal));
    if (!style.title.empty()) {
        _title = addChild(Label::create(
            style.title,
            {.font = style.font, .size = style.fontSize, .align = Align::Center, .overflow = Overflow::Shrink}));
        // A 120 by 40 picture with a 150 by 30 title gives 150 by 40.
        natural = {std::max(natural.width, _title->getWidth()), std::max(natural.height, _title->getHeight())};
    }
    Button::setContentSize(style.size.isEmpty() ? natural : style.size);
    Button::setColor(style.color);
    setScale(style.scale);
    setTag(style.tag);
    setTouchListener(style.onTouch);
}

void Button::setContentSize(Size size) {
    if (_style.nineSlice)
        _picture->setContentSize(size);
    else if (!_style.normal.empty())
        size = _picture->getContentSize();
    Widget::setContentSize(size);
    if (_title) {
        // Only the width limits the title, as a height of 0 follows the text. It is centred after
        // that, once its size is settled.
        _title->setContentSize({size.width, 0});
        _title->place(size.center());
    }
}

void Button::setColor(Color color) {
    Widget::setColor(color);
    _picture->setColor(color);
    if (_title)
        _title->setColor(color);
}

void Button::onStateChanged() {
    // Disabled wins over pressed, and a state without a picture falls back to the normal one.
    const std::string& special = !isEnabled() ? _style.disabled : isPressed() ? _style.pressed : _style.normal;
    _picture->setPicture(special.empty() ? _style.normal : special);

    const int opacity = isPressed() && _style.pressed.empty() ? PRESSED_OPACITY : 255;
    _picture->setOpacity(opacity);
    if (_title)
        _title->setOpacity(opacity);
}

} // namespace engine
