/*
 * Caps the screen's shape and builds the rows that stand for data sets. A row is a stretched
 * button that carries the model plate, a heading from the comment or the name, the kind in
 * portrait only, and the file's date, record count and size. `createBTDataListViewRow` picks the
 * layout by the screen's orientation, and both layouts share the helpers for plate, heading and
 * facts. Positions and widths in a row are already multiplied by the scale, while `createRowText`
 * scales the font size itself.
 */
#include "screens/common/SceneCommons.h"

#include "core/text/StringUtils.h"

using namespace engine;

namespace btframework {
namespace {

constexpr float WIDEST_ASPECT = 16.0f / 9;
constexpr std::string_view BRAND = "ZAN";
constexpr float FACT_GAP = 12;

/// The small print at the right of a row.
struct FileFacts {
    Label* date;
    Label* records;
    Label* size;
};

// The size is rounded up to whole KB: 1 byte gives 1 KB, 1024 bytes give 1 and 1025 give 2. Only
// an empty file shows 0.
FileFacts createFileFacts(BTData& data) {
    std::tm time{};
    std::int64_t bytes = 0;
    data.getFileInfo(&time, &bytes);

    const auto fact = [](const std::string& text) { return createRowText(text, FONT_REGULAR, 16); };
    return {fact(StringUtils::convertLongDatetimeFormat(time)),
            fact(StringUtils::convertCommaSeparatedNumber(int(data.getRecordCount())) + localized("scene.nrecords")),
            fact(StringUtils::convertCommaSeparatedNumber(int((bytes + 1023) / 1024)) + " KB")};
}

/// A row has room for one line, and a name or comment from a file may hold anything: a line break would run across
/// the plate, and a tab or an escape draws as nothing. Each control character, C0, DEL or C1, stands as a blank.
std::string oneLine(const std::string& text) {
    return StringUtils::withControlsAs(text, ' ');
}

/// The comment with the name in small under it, or else the name alone.
struct Heading {
    Label* main;
    Label* note;
};

Heading createHeading(BTData& data, float width) {
    // Only an empty comment gives way to the name. One made of control characters becomes blanks
    // and still takes the main line.
    if (data.getComment().empty())
        return {createRowText(oneLine(data.getName()), FONT_REGULAR, 22, width), nullptr};
    return {createRowText(oneLine(data.getComment()), FONT_MEDIUM, 22, width),
            createRowText(oneLine(data.getName()), FONT_REGULAR, 16, width, COLOR_MUTED)};
}

} // namespace

// Only the font size is scaled here. The width goes into the box as it is, so callers pass it
// already scaled.
Label* createRowText(const std::string& text, const char* font, float size, float width, Color color) {
    return Label::create(
        text,
        {.font = font, .size = size * uiScale(), .color = color, .box = {width, 0}, .overflow = Overflow::Shrink});
}

// Works for either orientation: 2400 by 1080 becomes 1920 by 1080 with the origin 240 further
// right, and 1080 by 2400 becomes 1080 by 1920 with the origin 240 higher. The origin must move
// before the size is overwritten, since the shift is the difference of the two centres.
void SceneCommons::adjustAspect(Size* size, Vec2* origin) {
    const Size capped{std::min(size->width, size->height * WIDEST_ASPECT),
                      std::min(size->height, size->width * WIDEST_ASPECT)};
    *origin = *origin + size->center() - capped.center();
    *size = capped;
}

std::string SceneCommons::withoutBrand(const std::string& modelName) {
    return modelName.starts_with(BRAND) ? modelName.substr(BRAND.size()) : modelName;
}

Button* SceneCommons::addModelPlate(Node& row, const std::string& plate, const std::string& modelName, float bottom) {
    const float s = uiScale();
    const Vec2 corner{24 * s, bottom};
    Sprite* picture = row.addChild(Sprite::create(plate, s), corner, Anchor::BottomLeft);
    picture->setTag(TAG_PLATE);

    const std::string title = withoutBrand(modelName);
    // The longer the title, the smaller its font: the six characters of "5810BT" give about 25
    // units before scaling. A model called just "ZAN" leaves an empty title, and the `max` then
    // prevents a division by zero.
    auto* button = Button::create({.size = picture->getContentSize(),
                                   .title = title,
                                   .font = FONT_MEDIUM,
                                   .fontSize = 152 * s / std::max<size_t>(title.size(), 1),
                                   .tag = TAG_MODEL_BUTTON});
    return row.addChild(button, corner + picture->getContentSize().center() * s);
}

// Only the width of `size` is used. The height is fixed by the layout, at 96 units in portrait and
// 48 in landscape, times the scale.
Button* SceneCommons::createBTDataListViewRow(BTData* data, const std::string& plate, const Size& size) {
    return isPortrait() ? Portrait_createBTDataListViewRow(data, plate, size, uiScale())
                        : Landscape_createBTDataListViewRow(data, plate, size, uiScale());
}

// The plate, kind and facts share the upper part of the row, so the heading below them can use the
// full width less 24 units at either side.
Button* SceneCommons::Portrait_createBTDataListViewRow(BTData* data, const std::string& plate, const Size& size,
                                                       float s) {
    const float width = size.width;
    auto* row = Button::create(boxButtonStyle("cell", {width, 96 * s}));
    const Button* model = addModelPlate(*row, plate, data->getModelName(), 53 * s);

    const Heading heading = createHeading(*data, width - 48 * s);
    row->addChild(heading.main, {24 * s, 24 * s}, Anchor::BottomLeft);
    row->addChild(heading.note, {24 * s, 4 * s}, Anchor::BottomLeft);

    const FileFacts facts = createFileFacts(*data);
    row->addChild(facts.date, {width - 24 * s, 70 * s}, Anchor::BottomRight);
    // The record count normally ends 76 units left of the size's right edge. A wider size pushes
    // it on: at scale 1 a label of 90 makes the column 102, which keeps the gap of 12.
    const float sizeColumn = std::max(76 * s, facts.size->getWidth() + FACT_GAP * s);
    row->addChild(facts.records, {width - 24 * s - sizeColumn, 50 * s}, Anchor::BottomRight);
    row->addChild(facts.size, {width - 24 * s, 50 * s}, Anchor::BottomRight);

    const float kindWidth = width - model->getWidth() - 48 * s - facts.date->getWidth();
    row->addChild(createRowText("[" + oneLine(data->kind) + "]", FONT_MEDIUM, 22, kindWidth),
                  {(model->getWidth() + 24) * s, model->getPosition().y}, Anchor::Left);
    return row;
}

Button* SceneCommons::Landscape_createBTDataListViewRow(BTData* data, const std::string& plate, const Size& size,
                                                        float s) {
    const float width = size.width;
    const float middle = 24 * s;
    auto* row = Button::create(boxButtonStyle("cell", {width, 48 * s}));
    addModelPlate(*row, plate, data->getModelName(), 5 * s);

    // A first limit, before the widths of the facts are known. The end of this method narrows the
    // lines further if the facts need more room.
    const Heading heading = createHeading(*data, width - 500 * s);
    if (heading.note) {
        row->addChild(heading.main, {140 * s, 16 * s}, Anchor::BottomLeft);
        row->addChild(heading.note, {140 * s, 0}, Anchor::BottomLeft);
    } else {
        row->addChild(heading.main, {140 * s, middle}, Anchor::Left);
    }

    const FileFacts facts = createFileFacts(*data);
    // The columns are cut for short counts; a day's recording pushes its neighbours aside.
    float right = width - 24 * s;
    // Goes from right to left, so each label can give way to the one before it. At scale 1 and a
    // width of 1000, the size ends at 976. If it is 100 wide, the records end at 864 instead of
    // their usual 894; if it is 60 wide, they stay at 894.
    for (const auto& [label, inset] : {std::pair{facts.size, 24}, {facts.records, 106}, {facts.date, 192}}) {
        right = std::min(right, width - inset * s);
        row->addChild(label, {right, middle}, Anchor::Right);
        right -= label->getWidth() + FACT_GAP * s;
    }
    // By now `right` lies one gap left of the date. The lines begin at 140 units and are capped to
    // end there, and `min` keeps a short line from being widened.
    for (Label* line : {heading.main, heading.note}) {
        if (line)
            line->setContentSize({std::min(line->getWidth(), right - 140 * s), 0});
    }
    return row;
}

} // namespace btframework
