/*
 * Gives the left half of the strip to the file button and the right half to square slots counted
 * from the right edge. The menu takes slot 0; the buzzer and the actions fill the others from left
 * to right as far as there is room. Taps go to the listener given to init(), and showBuzzer() sets
 * which buzzer face is seen.
 */
#include "screens/generic/measuring/ControlPanel.h"

#include "screens/common/FacePair.h"
#include "screens/generic/measuring/Tags.h"

using namespace engine;

namespace btframework::measuring {
namespace {

constexpr float SLOT = 48;
constexpr FacePair BUZZER{"buzzer", "offbuzzer"};

struct ActionButton {
    const char* picture;
    Tag tag;
};

/// From left to right, after the buzzer. The last are the first to give way.
constexpr ActionButton ACTIONS[] = {{"delete", TAG_DELETE}, {"export", TAG_SHARE}, {"excel", TAG_SPREADSHEET}};

} // namespace

std::string shownName(const BTData& data) {
    // Cuts at the last dot: "a.b.csv" becomes "a.b". Without a dot, rfind() returns npos and the
    // whole name stays.
    const std::string name = data.getName();
    return name.substr(0, name.rfind('.'));
}

bool ControlPanel::init(BTContext* context, float width, const TouchListener& onTouch) {
    setContentSize({width, HEIGHT});
    addFileButton(*context->data, onTouch);
    addChild(Button::create(iconButtonStyle("menu", TAG_MENU, onTouch)), slot(0));
    addActions(context->model && context->model->hasBuzzer(), onTouch);
    // Follows addActions(), which puts in the two faces that this chooses between.
    showBuzzer(context->buzzer);
    return true;
}

void ControlPanel::addFileButton(BTData& data, const TouchListener& onTouch) {
    // In the button's own units, as it is scaled below. A panel 480 wide at scale 2 gives (240 -
    // 2) / 2 = 119.
    const float width = (getWidth() / 2 - 2) / uiScale();
    auto* button = Button::create(boxButtonStyle("input", {width, SLOT}, TAG_FILE_INFO, onTouch));
    button->setScale(uiScale());
    addChild(button, {1, HEIGHT - 1}, Anchor::TopLeft);

    const auto addLine = [&](const std::string& text, const TextStyle& style, float top) {
        button->addChild(Label::create(text, style), {4, top}, Anchor::TopLeft);
    };
    const TextStyle fileStyle{.font = FONT_REGULAR, .size = 14, .box = {width - 36, 0}, .overflow = Overflow::Shrink};
    addLine(localized("datalist.file"), {.font = FONT_MEDIUM, .size = 12, .color = COLOR_DIM}, 48);
    addLine(shownName(data), fileStyle, 35);
    addLine(data.getComment(), fileStyle, 20);
    button->addChild(Sprite::create("edit.png"), {width - 8, 8}, Anchor::BottomRight);
}

void ControlPanel::addActions(bool hasBuzzer, const TouchListener& onTouch) {
    const auto createButton = [&](const char* picture, Tag tag) {
        return Button::create(iconButtonStyle(picture, tag, onTouch));
    };
    // At width 480 and scale 1, (240 - 4) / 48 is cut to 4 slots, one of them the menu's.
    const int slots = int((getWidth() / 2 - 4) / (SLOT * uiScale()));
    // The leftmost slot to fill; counting down from it moves to the right and stops before the
    // menu's slot 0. With 4 slots and a buzzer it is min(3, 4) = 3: buzzer in 3, delete in 2,
    // export in 1, and no room for excel.
    int next = std::min(slots - 1, int(std::size(ACTIONS)) + (hasBuzzer ? 1 : 0));

    if (hasBuzzer && next > 0)
        BUZZER.addTo(*this, createButton("buzzer_on", TAG_BUZZER), createButton("buzzer_off", TAG_BUZZER),
                     slot(next--));
    for (const ActionButton& action : ACTIONS) {
        if (next > 0)
            addChild(createButton(action.picture, action.tag), slot(next--));
    }
}

Vec2 ControlPanel::slot(int index) const {
    const float side = SLOT * uiScale();
    return {getWidth() - 2 - side * index - side / 2, HEIGHT - 1 - side / 2};
}

void ControlPanel::showBuzzer(bool on) {
    BUZZER.show(*this, on);
}

} // namespace btframework::measuring
