/*
 * Makes the button styles, labels and pictures that the screens have in common. The text and icon
 * styles apply the UI scale themselves, whereas the box style, captions and column titles work in
 * the units they are given, so their callers must see to the scale.
 */
#include "screens/common/Theme.h"

#include "core/text/StringUtils.h"

using namespace engine;

namespace btframework {

ButtonStyle textButtonStyle(const std::string& title, Size size, int tag, TouchListener onTouch) {
    return {.normal = "button_0.png",
            .nineSlice = true,
            .size = size,
            .title = title,
            .font = FONT_MEDIUM,
            .fontSize = 22 * uiScale(),
            .tag = tag,
            .onTouch = std::move(onTouch)};
}

ButtonStyle iconButtonStyle(const std::string& name, int tag, TouchListener onTouch) {
    return {.normal = name + "_0.png",
            .pressed = name + "_1.png",
            .scale = uiScale(),
            .tag = tag,
            .onTouch = std::move(onTouch)};
}

ButtonStyle boxButtonStyle(const std::string& name, Size size, int tag, TouchListener onTouch) {
    ButtonStyle style = iconButtonStyle(name, tag, std::move(onTouch));
    style.nineSlice = true;
    style.size = size;
    // `size` is already the final size in the parent's units. The UI scale taken over from the
    // icon style would enlarge it a second time.
    style.scale = 1;
    return style;
}

Label* addButtonCaption(Node& button, const std::string& text) {
    // The caption keeps 4 units free at either side of the button, and shrinks rather than run
    // over.
    auto* caption = Label::create(text, {.font = FONT_MEDIUM,
                                         .size = 20,
                                         .box = {button.getWidth() - 8, 0},
                                         .align = Align::Center,
                                         .overflow = Overflow::Shrink});
    return button.addChild(caption, {button.getWidth() / 2, 2}, Anchor::Bottom);
}

Label* createColumnTitle(const std::string& title, Size box) {
    // Wrapping would cut a word that is too long for a narrow column, so the font shrinks until it fits.
    Font font{FONT_MEDIUM, 14};
    for (const std::string& word : StringUtils::split(title, " ")) {
        // Each word is measured at the size reached so far, so the font only ever gets smaller. A
        // word 80 wide in a box of 61 takes it from 14 to 10.5. The check for more than 1 keeps
        // the font size above zero in a box without usable width.
        if (const float width = font.measure(word); width > box.width - 1 && box.width > 1)
            font.size *= (box.width - 1) / width;
    }
    return Label::create(title, {.font = FONT_MEDIUM,
                                 .size = font.size,
                                 .color = COLOR_DIM,
                                 .box = box,
                                 .align = Align::Center,
                                 .overflow = Overflow::WrapAndShrink});
}

Node* scaledToFit(Node* node, Size box) {
    // The smaller ratio wins, so both sides fit: 200 by 100 in a box of 100 by 100 gets the scale
    // 0.5. An empty node keeps its scale, as the ratios would divide by zero.
    if (!node->getContentSize().isEmpty())
        node->setScale(std::min(box.width / node->getWidth(), box.height / node->getHeight()));
    return node;
}

Sprite* createSpinner(float scale) {
    return Sprite::createAnimation("waiting.png", 0.1f, scale);
}

} // namespace btframework
