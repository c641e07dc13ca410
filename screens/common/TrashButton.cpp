/*
 * Keeps a delete button and its badge in step with the number of selected items. The constructor
 * adds a caption, a badge picture and a count label over the badge, then starts from a count of
 * zero. After that, updateBadge is the one place that changes them, so a screen has to call it
 * whenever its selection changes.
 */
#include "screens/common/TrashButton.h"

using namespace engine;

namespace btframework {
namespace {

constexpr float BADGE_SIDE = 32;
// 15 + 2 + 15 = 32, so the stretching middle is two units wide and the corners keep their shape
// when the badge widens.
constexpr Rect BADGE_MIDDLE{{15, 15}, {2, 2}};

} // namespace

TrashButton* TrashButton::addTo(Node& footer, const std::string& name, int tag, TouchListener onTouch) {
    ButtonStyle style = iconButtonStyle(name, tag, std::move(onTouch));
    style.disabled = name + "_2.png";
    return footer.addChild(makeNode<TrashButton>(style), footer.getBounds().at(Anchor::Right), Anchor::Right);
}

TrashButton::TrashButton(const ButtonStyle& style) : Button(style) {
    const Vec2 badgeCenter{100, getHeight() - BADGE_SIDE / 2};
    _text = addButtonCaption(*this, localized("scene.dodelete"));
    _badge = addChild(Sprite::createNineSlice("badge.png", {BADGE_SIDE, BADGE_SIDE}, BADGE_MIDDLE), badgeCenter);
    _count = addChild(Label::create("", {.font = FONT_MEDIUM, .size = 22}), badgeCenter);
    _text->setName("text");
    _badge->setName("badge");
    _count->setName("count");
    updateBadge(0);
}

void TrashButton::updateBadge(size_t selected) {
    // Comes first because the caption's colour and both visibilities below are read back from
    // isEnabled.
    setEnabled(selected > 0);
    _text->setColor(isEnabled() ? WHITE : GRAY);
    _count->setString(std::to_string(selected));
    _count->setVisible(isEnabled());
    // Measured after the new text is set. A count 10 wide keeps the badge at 32, one 40 wide
    // stretches it to 56.
    _badge->setContentSize({std::max(BADGE_SIDE, _count->getWidth() + 16), BADGE_SIDE});
    _badge->setVisible(isEnabled());
}

} // namespace btframework
