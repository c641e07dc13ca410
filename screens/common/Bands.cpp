/*
 * Cuts the screen into header, contents and footer, and builds the bands with the widgets that
 * stand in a header. `BandLayout::ofScreen` works out the three rectangles, and the `add...Band`
 * functions turn such a rectangle into a coloured layer on the parent. The header helpers then
 * place their widgets in that layer's own coordinates, centred on `headerLine`.
 */
#include "screens/common/Bands.h"

#include "screens/common/SceneCommons.h"

using namespace engine;

namespace btframework {

float footerHeight() {
    return 96 * uiScale();
}

// The bands meet without gaps, measured up from the capped area's lower edge. At scale 1 an area
// of 1280 by 720 gives a footer from 0 to 96, contents from 96 to 672 and a header from 672 to
// 720.
BandLayout BandLayout::ofScreen() {
    Rect area = director().getVisibleRect();
    SceneCommons::adjustAspect(&area.size, &area.origin);
    const float headerHeight = (SceneCommons::isPortrait() ? 64 : 48) * uiScale();

    const auto band = [&](float bottom, float top) {
        return Rect{area.origin + Vec2{0, bottom}, {area.size.width, top - bottom}};
    };
    const float headerBottom = area.size.height - headerHeight;
    return {band(headerBottom, area.size.height), band(footerHeight(), headerBottom), band(0, footerHeight())};
}

Node* addBand(Node& parent, const Rect& area, Color color) {
    return parent.addChild(LayerColor::create(color, area.size), area.center());
}

Node* addHeaderBand(Node& parent, const Rect& area, Color color) {
    Node* band = addBand(parent, area, color);
    // The shadow is a child of the parent, not of the band, and hangs below the band's lower edge,
    // over whatever was added before it.
    parent.addChild(LayerGradient::create(BLACK.withAlpha(128), TRANSPARENT, {area.size.width, 4}),
                    area.at(Anchor::Bottom), Anchor::Top);
    return band;
}

Node* addFooterBand(Node& parent, const Rect& area, Color color) {
    Node* band = addBand(parent, area, color);
    parent.addChild(LayerGradient::create(TRANSPARENT, BLACK.withAlpha(32), {area.size.width, 8}), area.at(Anchor::Top),
                    Anchor::Bottom);
    return band;
}

// Half of a landscape header's 48 units. In a portrait header of 64 units the line stays 24 above
// the lower edge, which leaves 40 over it.
float headerLine() {
    return 24 * uiScale();
}

Button* addHeaderIcon(Node& header, const std::string& name, TouchListener onTouch) {
    return header.addChild(Button::create(iconButtonStyle(name, TAG_BACK, std::move(onTouch))),
                           {8 * uiScale(), headerLine()}, Anchor::Left);
}

void addBackButtons(Node& header, const char* textKey, const TouchListener& onTouch) {
    const float s = uiScale();
    addHeaderIcon(header, "back", onTouch);
    auto* text = Button::create(textButtonStyle(localized(textKey), {}, TAG_BACK, onTouch));
    // The button first fits its text, then grows, so that the area to tap is wider than the words
    // and 48 units high.
    text->setContentSize({text->getWidth() + 24 * s, 48 * s});
    header.addChild(text, {56 * s, headerLine()}, Anchor::Left);
}

void addHeaderButton(Node& header, Vec2 side, const char* textKey, int tag, TouchListener onTouch) {
    auto* button =
        Button::create(textButtonStyle(localized(textKey), Size{128, 48} * uiScale(), tag, std::move(onTouch)));
    // `side` serves twice: its x picks the edge, 0 or the full width, and as the anchor it keeps
    // the button inside that edge.
    header.addChild(button, {header.getWidth() * side.x, headerLine()}, side);
}

Label* addHeaderTitle(Node& header, const std::string& title) {
    auto* label = Label::create(padded(title), {.font = FONT_MEDIUM,
                                                .size = 24 * uiScale(),
                                                .color = COLOR_DIM,
                                                .box = {header.getWidth() / 3, 0},
                                                .align = Align::Center,
                                                .overflow = Overflow::Shrink});
    return header.addChild(label, {header.getWidth() / 2, headerLine()});
}

std::string padded(const std::string& title) {
    return " " + title + " ";
}

} // namespace btframework
