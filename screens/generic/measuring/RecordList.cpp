/*
 * Builds the record list a few rows at a time. init() makes the titles, an empty list view and the
 * column positions; each call of drawDataList() then adds rows until _shownCount has caught up
 * with the data, and later calls pick up records added since. With a selection the list serves for
 * choosing: rows carry ticks instead of the "new" mark, and the titles can't be pressed. The
 * selection is held by pointer and must outlive its use here.
 */
#include "screens/generic/measuring/RecordList.h"

#include "screens/generic/measuring/CommentCell.h"
#include "screens/generic/measuring/Tags.h"

using namespace engine;

namespace btframework::measuring {
namespace {

constexpr size_t ROWS_PER_FRAME = 10;
/// A list of more records than this is filled behind a busy overlay.
constexpr size_t SHORT_LIST = 20;

constexpr float ROW_HEIGHT = 48;
constexpr float CELL_HEIGHT = 42;
constexpr float COLUMN_GAP = 8;
constexpr Color COLOR_DIVIDER{46, 58, 76};
constexpr const char* TICK = "check";

/// The column of record numbers, at the left, is equally wide on screen at every UI scale.
Size numberColumn() {
    return {32 / uiScale(), ROW_HEIGHT};
}

} // namespace

bool RecordList::init(BTContext* context, Size size, const Selection* selection, Listeners listeners) {
    _context = context;
    _selection = selection;
    _listeners = std::move(listeners);
    setContentSize(size);

    const float belowTitles = size.height - ROW_HEIGHT;
    addChild(Sprite::createNineSlice("datalist_0.png", size));
    addChild(Segment::create({2 * uiScale(), belowTitles}, {size.width - 2, belowTitles}, 1, COLOR_DIVIDER));
    addTitles();
    _listView = addChild(ListView::create({size.width - 2, belowTitles - 4}), {1, 3}, Anchor::BottomLeft);
    // Measured on the list view, which is narrower than the titles, so it has to exist by now.
    // createRow() places its cells by these columns.
    _columns = layOutColumns(_listView->getWidth());

    // With 21 records the overlay stays for three calls of drawDataList(), which bring the rows to
    // 10, 20 and 21.
    if (context->data->records.size() > SHORT_LIST)
        _busyOverlay = addChild(ModalBusy::create());
    return true;
}

// Shares out the room beside the number column by weight, in two passes because each width depends
// on the total. A row 332 wide at scale 1 leaves 300: weights 1 and 2 get 100 and 200, with
// centres at 82 and 232, and contents 92 and 192 wide after the gap.
std::vector<RecordList::Column> RecordList::layOutColumns(float rowWidth) const {
    std::vector<Column> columns;
    float totalWeight = 0;
    for (const DataListColInfo& info : rowsOf(_context->getDataListColInfo())) {
        // A column without weight is dropped like a hidden one, so the total is above zero
        // whenever the second loop divides by it.
        if (info.widthWeight > 0 && _context->getHeaderVisible(info.key)) {
            columns.push_back({.info = &info});
            totalWeight += info.widthWeight;
        }
    }

    float left = numberColumn().width;
    const float room = rowWidth - left;
    for (Column& column : columns) {
        const float width = room * column.info->widthWeight / totalWeight;
        column.center = {left + width / 2, ROW_HEIGHT / 2};
        column.width = width - COLUMN_GAP;
        left += width;
    }
    return columns;
}

void RecordList::addTitles() {
    auto* titles =
        Button::create(boxButtonStyle("datalist", {getWidth(), ROW_HEIGHT}, TAG_COLUMNS, _listeners.onTitles));
    addChild(titles, getBounds().at(Anchor::Top), Anchor::Top);
    // The setup picture below appears only where a press on the titles has an effect.
    titles->setEnabled(!_selection);
    if (titles->isEnabled())
        titles->addChild(Sprite::create("setup.png"), numberColumn().center());
    for (const Column& column : layOutColumns(getWidth()))
        titles->addChild(createColumnTitle(localized(column.info->key), {column.width, ROW_HEIGHT}), column.center);
}

// Meant to be called again and again; once all rows are there, a call adds nothing. Records are
// taken in rising order and pushed to the front, so the newest ends up on top. It only appends:
// rows already made are not compared with the data.
void RecordList::drawDataList() {
    const size_t count = _context->data->records.size();
    const size_t target = std::min(count, _shownCount + ROWS_PER_FRAME);
    for (; _shownCount < target; ++_shownCount)
        _listView->pushFrontItem(createRow(Record(*_context, _shownCount)));
    // Clears the member as it closes the overlay, so later calls don't close it again.
    if (_busyOverlay && _shownCount >= count)
        std::exchange(_busyOverlay, nullptr)->close();
}

Node* RecordList::createRow(const Record& record) const {
    const Size size{_listView->getWidth(), ROW_HEIGHT};
    // The tag carries the record's index, by which showTick() looks the row up; the number on show
    // is one higher.
    auto* row = Button::create(boxButtonStyle("cell_d", size, int(record.index()), _listeners.onRow));
    auto* number = Label::create(std::to_string(record.index() + 1), {.font = FONT_REGULAR,
                                                                      .size = 16,
                                                                      .box = {numberColumn().width - 4, CELL_HEIGHT},
                                                                      .align = Align::Center,
                                                                      .overflow = Overflow::Shrink});
    row->addChild(number, numberColumn().center());

    const auto addMark = [&](const char* picture) {
        return row->addChild(Sprite::create(picture), size.at(Anchor::TopLeft), Anchor::TopLeft);
    };
    // Every row gets its tick at once, and showTick() merely shows or hides it.
    if (_selection) {
        addMark("check_g.png")->setName(TICK);
        showTick(*row);
    } else if (record.isNew()) {
        addMark("new.png");
    }

    for (const Column& column : _columns)
        row->addChild(createCell(record, column), column.center);
    return row;
}

Node* RecordList::createCell(const Record& record, const Column& column) const {
    const Size size{column.width, CELL_HEIGHT};
    if (!CommentCell::isFor(*column.info))
        return _context->createDataListContent(record.fields(), column.info, size);
    // A button with a listener of its own, apart from the row's. It has no content until show() is
    // called.
    auto* cell = makeNode<CommentCell>(_context, *column.info, size, _listeners.onComment);
    cell->show(record);
    return cell;
}

// Only for rows made with a selection: others have no child of that name, and _selection is null.
void RecordList::showTick(const Node& row) const {
    row.getChildByName(TICK)->setVisible(std::ranges::count(*_selection, unsigned(row.getTag())) > 0);
}

} // namespace btframework::measuring
