/*
 * Builds the meter box of a header out of stacked faces and shows the one that fits the link. With
 * a device, `init` makes three faces that differ in picture, mark and tag, and `checkBTStatus`
 * compares those tags with the device's status in every frame. Without a device there is a single
 * face and nothing to poll. Sizes inside the box are unscaled, because `putInCorner` scales the
 * box as a whole.
 */
#include "screens/common/LinkIndicator.h"

#include "screens/common/Bands.h"

using namespace engine;

namespace btframework {
namespace {

constexpr Size BOX{160, 32};
constexpr float MARK_INSET = 8;
constexpr Color COLOR_NO_METER{237, 28, 36};

Button* createFace(const char* picture, int tag, const TouchListener& onTouch) {
    auto* face = Button::create(boxButtonStyle(picture, BOX, tag, onTouch));
    // Without a listener the face is only a display: it is disabled and lacks the search picture.
    face->setEnabled(bool(onTouch));
    if (onTouch)
        face->addChild(Sprite::create("search.png"), {BOX.width - MARK_INSET, BOX.height / 2}, Anchor::Right);
    return face;
}

Button* createMeterFace(const char* picture, const std::string& serialNo, Sprite* mark, int tag = Node::NO_TAG,
                        const TouchListener& onTouch = {}) {
    Button* face = createFace(picture, tag, onTouch);
    face->addChild(mark, {MARK_INSET, BOX.height / 2}, Anchor::Left);
    // The serial number has the room from 32 to 128 of the 160 units, which leaves 32 at either
    // side for the mark and the search picture.
    face->addChild(
        Label::create(
            serialNo,
            {.font = FONT_MEDIUM, .size = 20, .box = {96, 0}, .align = Align::Center, .overflow = Overflow::Shrink}),
        BOX.center());
    return face;
}

Button* createNoMeterFace(const TouchListener& onTouch) {
    Button* face = createFace("input_r", TAG_LINK_NO_METER, onTouch);
    auto* text = Label::create(
        localized("scene.unselected"),
        {.font = FONT_MEDIUM, .size = 20, .color = COLOR_NO_METER, .box = {126, 0}, .overflow = Overflow::Shrink});
    // The text may reach from 4 to 130, and the search picture ends at 152.
    face->addChild(text, {4, BOX.height / 2}, Anchor::Left);
    return face;
}

template <class T>
T* putInCorner(Node& header, T* box) {
    box->setScale(uiScale());
    return header.addChild(box, {header.getWidth() - 1, headerLine()}, Anchor::Right);
}

// Gives the tag of the face to show. A status that is neither down nor coming up counts as up.
int tagFor(BTStatus status) {
    switch (status) {
    case BTStatus::DISCONNECTED:
        return TAG_LINK_DOWN;
    case BTStatus::CONNECTING:
        return TAG_LINK_COMING_UP;
    default:
        return TAG_LINK_UP;
    }
}

} // namespace

LinkIndicator* LinkIndicator::addTo(Node& header, BTDevice* device, const TouchListener& onTouch) {
    return putInCorner(header, make<LinkIndicator>(device, onTouch));
}

void LinkIndicator::addSerialBox(Node& header, const std::string& serialNo) {
    putInCorner(header, createMeterFace("input_o", serialNo, nullptr));
}

bool LinkIndicator::init(BTDevice* device, const TouchListener& onTouch) {
    setContentSize(BOX);
    _device = device;
    if (!device) {
        addChild(createNoMeterFace(onTouch));
        return true;
    }
    const std::string& serialNo = device->serialNo;
    addChild(createMeterFace("input_o", serialNo, Sprite::create("disconnected.png"), TAG_LINK_DOWN, onTouch));
    addChild(createMeterFace("input_b", serialNo, Sprite::createAnimation("connecting.png", 0.1f), TAG_LINK_COMING_UP,
                             onTouch));
    addChild(createMeterFace("input_g", serialNo, Sprite::create("connected.png"), TAG_LINK_UP, onTouch));
    // All three faces have just been added on one spot, so one is chosen here and not only at the
    // first update.
    checkBTStatus();
    scheduleUpdate([this](float) { checkBTStatus(); });
    return true;
}

void LinkIndicator::checkBTStatus() {
    // The single face of a box without a device has a tag that `tagFor` does not return, so the
    // loop would hide it.
    if (!_device)
        return;
    for (Node* face : getChildren())
        face->setVisible(face->getTag() == tagFor(_device->status));
}

} // namespace btframework
