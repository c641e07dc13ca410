/*
 * Builds the page that shows one record on paper: a strip with number and time, the display
 * picture, the measured values, and the comments with a location line. Blocks holds the rectangles
 * of these four parts, worked out for either a portrait or a landscape page, and init fills each
 * with the node made for it. The context draws the display and the values, while this code makes
 * the rest. Touches on the comment box and the map button go to the one listener given to init,
 * which can tell them apart by tag.
 */
#include "screens/generic/details/RecordPage.h"

#include "screens/common/SceneCommons.h"

using namespace engine;

namespace btframework {
namespace {

/// Around the paper.
constexpr float MARGIN = 4;
/// From the page's edge to the far side of a corner button.
constexpr float CORNER = 52;
constexpr float STRIP_HEIGHT = 48;
constexpr float FONT_SIZE = 24;
constexpr Color COLOR_INK{0, 0, 255};

Label* createHeading(const char* textKey) {
    return Label::create(localized(textKey), {.font = FONT_MEDIUM, .size = FONT_SIZE, .color = BLACK});
}

} // namespace

RecordPage::Blocks RecordPage::Blocks::portrait(Size page) {
    const float stripBottom = page.height - 84;
    // Three equal blocks share the height between the bottom corner buttons and the strip. A page
    // of 400 by 532 has its strip at 448 and blocks of 392 by 132, starting at 52, 184 and 316.
    const Size block{page.width - 2 * MARGIN, (stripBottom - CORNER) / 3};
    return {.dataInfo = {{MARGIN, stripBottom}, {block.width, STRIP_HEIGHT}},
            .display = {{MARGIN, CORNER + 2 * block.height}, block},
            .measData = {{MARGIN, CORNER + block.height}, block},
            .measInfo = {{MARGIN, CORNER}, block}};
}

RecordPage::Blocks RecordPage::Blocks::landscape(Size page) {
    // A page of 800 by 480 gives blocks of 396 by 188. The display takes the left half at double
    // height, 52 to 428; the values and the comments share the right half, meeting at 240.
    const Size block{page.width / 2 - MARGIN, page.height / 2 - CORNER};
    const float rightHalf = page.width / 2 + MARGIN;
    return {.dataInfo = {{MARGIN, page.height - CORNER}, {page.width - 2 * MARGIN, STRIP_HEIGHT}},
            .display = {{MARGIN, CORNER}, {block.width, 2 * block.height}},
            .measData = {{rightHalf, CORNER + block.height}, block},
            .measInfo = {{rightHalf, CORNER}, block}};
}

bool RecordPage::init(BTContext* context, const Record& record, Size size, const Blocks& blocks,
                      TouchListener onTouch) {
    // Context and listener are stored before any part is built, because createDisplay,
    // createMeasData and createMeasInfo use them.
    _context = context;
    _onTouch = std::move(onTouch);
    setContentSize(size);
    // The tag lets a page be matched to its record's index.
    setTag(int(record.index()));

    addChild(Sprite::createTiled("paper.png", size.grown(-2 * MARGIN, -2 * MARGIN)), size.center());
    addChild(createDataInfo(blocks.dataInfo.size, record), blocks.dataInfo.center());
    addChild(createDisplay(blocks.display.size, record), blocks.display.center());
    // Placed by its corner, so it starts at the block's origin whatever size the context gives it.
    addChild(createMeasData(blocks.measData.size, record), blocks.measData.origin, Anchor::BottomLeft);
    addChild(createMeasInfo(blocks.measInfo.size, record), blocks.measInfo.center());
    // Has to follow createMeasInfo, which makes the two labels that this fills and shows.
    showComments(record);
    return true;
}

Node* RecordPage::createDataInfo(Size size, const Record& record) {
    auto* strip = Layout::create(size);
    auto* number =
        Label::create(format("No.%4d", int(record.index() + 1)), {.font = FONT_MEDIUM, .size = 28, .color = BLACK});
    // A strip 400 wide leaves the time a box of 184; a longer text shrinks instead of reaching the
    // number.
    auto* time = Label::create(record.timestamp(" "), {.font = FONT_MEDIUM,
                                                       .size = FONT_SIZE,
                                                       .color = BLACK,
                                                       .box = {(size.width - 100) * 2 / 3 - 16, size.height},
                                                       .align = Align::Right,
                                                       .overflow = Overflow::Shrink});
    strip->addChild(number, {CORNER, size.height / 2}, Anchor::Left);
    // The strip begins MARGIN inside the page, so adding MARGIN back makes the text end exactly
    // CORNER from the page's right edge, clear of a corner button.
    strip->addChild(time, {size.width + MARGIN - CORNER, size.height / 2}, Anchor::Right);
    return strip;
}

Node* RecordPage::createDisplay(Size size, const Record& record) const {
    auto* block = Layout::create(size);
    const Size frame = size.grown(-8, -8);
    block->addChild(Sprite::createNineSlice("display_frame.png", frame), size.center());
    // The context may have no display for this line; the frame then stays empty.
    if (Node* display = _context->createDisplay(record.line(), false, 0))
        block->addChild(scaledToFit(display, frame.grown(0, -2)), size.center());
    // Added last so that the mark lies over the display.
    if (record.isNew())
        block->addChild(Sprite::create("new_large.png"), size.at(Anchor::TopLeft), Anchor::TopLeft);
    return block;
}

Node* RecordPage::createMeasData(Size size, const Record& record) const {
    return _context->createMeasDetail(record.fields(), size);
}

Node* RecordPage::createMeasInfo(Size size, const Record& record) {
    auto* block = Layout::create(size);
    block->addChild(createHeading("scene.detailviewcomment"), {MARGIN, size.height}, Anchor::TopLeft);

    // The box starts 30 below the block's top and ends 58 above its bottom, which leaves room for
    // the heading and the location line. In a block 132 high it is 44 high, from 58 to 102.
    const Size box = size.grown(-16, -88);
    // The whole box is a button, so a tap anywhere on the comments reaches the listener as
    // TAG_COMMENTS. Comments and watermark are both its children at the same centre, and
    // showComments keeps one of them hidden.
    Button* button = block->addChild(Button::create(boxButtonStyle("input_w", box, TAG_COMMENTS, _onTouch)),
                                     {size.width / 2, size.height - 30}, Anchor::Top);
    _comments = button->addChild(Label::create("", {.font = FONT_REGULAR,
                                                    .size = FONT_SIZE,
                                                    .color = COLOR_INK,
                                                    .box = box.grown(-8, -8),
                                                    .align = Align::TopLeft,
                                                    .overflow = Overflow::WrapAndShrink}),
                                 box.center());
    // The hint is set smaller in landscape, 20 instead of 24.
    const TextStyle watermark{.font = FONT_REGULAR,
                              .size = SceneCommons::isPortrait() ? FONT_SIZE : 20,
                              .color = GRAY,
                              .box = box.grown(-8, -8),
                              .align = Align::Center,
                              .overflow = Overflow::Shrink};
    _watermark = button->addChild(Label::create(localized("scene.commentwatermark"), watermark), box.center());

    addLocationLine(*block, record);
    return block;
}

void RecordPage::addLocationLine(Node& block, const Record& record) const {
    const Label* heading = block.addChild(createHeading("scene.location"), {MARGIN, 0}, Anchor::BottomLeft);
    // In the middle, unless the block is so narrow that it would run into the heading.
    Node* location = createLocation(record);
    const float left = std::max(heading->getWidth() + 3 * MARGIN, (block.getWidth() - location->getWidth()) / 2);
    // In a block 200 wide, a heading of 100 and a location of 150 put left at 112. That leaves 80,
    // so the scale is 80 / 150, about 0.53. It never goes below 0.5, nor above 1 when there is
    // room to spare.
    location->setScale(std::clamp((block.getWidth() - 2 * MARGIN - left) / location->getWidth(), 0.5f, 1.0f));
    block.addChild(location, {left, heading->getHeight() / 2}, Anchor::Left);
}

Node* RecordPage::createLocation(const Record& record) const {
    // NO_COORDINATE is also the default for a missing field, so a model without the column, a
    // record that is too short and a stored NO_COORDINATE all count as lacking. One missing
    // coordinate is enough to show the plain text instead of the map button.
    const auto lacks = [&](RecordColumn column) { return record.get(column, NO_COORDINATE) == NO_COORDINATE; };
    if (lacks(RECORD_LATITUDE) || lacks(RECORD_LONGITUDE))
        return Label::create(localized("scene.nolocation"), {.font = FONT_REGULAR, .size = FONT_SIZE, .color = BLACK});
    return Button::create({.title = localized("scene.openmap"),
                           .font = FONT_REGULAR,
                           .fontSize = FONT_SIZE,
                           .color = COLOR_INK,
                           .tag = TAG_MAP,
                           .onTouch = _onTouch});
}

void RecordPage::showComments(const Record& record) {
    const std::string first = record.get(RECORD_COMMENT1);
    const std::string second = record.get(RECORD_COMMENT2);
    // The line break is kept even if one comment is empty, so a lone second comment still stands
    // on the second line.
    _comments->setString(first + "\n" + second);
    // Tests the two parts, because the joined text holds a line break and is never empty.
    _comments->setVisible(!first.empty() || !second.empty());
    // The watermark shows exactly when both comments are empty. Only text and visibility change
    // here, so the labels can be refreshed without rebuilding the page.
    _watermark->setVisible(!_comments->isVisible());
}

} // namespace btframework
