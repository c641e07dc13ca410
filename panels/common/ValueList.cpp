/*
 * Builds a list of button rows and writes readings into their labels. The methods that add rows
 * hand each value label with its cell to `keepFilled`, and `updateListView` and `clearValues` then
 * go through those pairs without regard to the layout. Rows are numbered from 0 in the order they
 * are added; that index is what `setChartedRow` and `setVerdict` take, and a row's tag is derived
 * from it.
 */
#include "panels/common/ValueList.h"

#include "core/app/Display.h"
#include "screens/common/Theme.h"

using namespace btframework;
using namespace engine;

namespace {

constexpr float ROW_HEIGHT = 48;
constexpr float TITLE_FONT_SIZE = 16;
constexpr float CAPTION_FONT_SIZE = 12;
constexpr float LARGE_FONT_SIZE = 24;

/// Within a row.
enum RowTag { TAG_TITLE = 0, TAG_FIRST_VALUE = 1, TAG_BADGE = 10 };

/// A text in a box as high as the row.
struct TextBox {
    float left;
    float width;
    float fontSize;
    Vec2 align;
};

constexpr TextBox ROW_TITLE{50, 156, TITLE_FONT_SIZE, Align::TopLeft};

Label* addText(Node& row, const std::string& text, const TextBox& box) {
    auto* label = Label::create(text, {.font = FONT_REGULAR,
                                       .size = box.fontSize,
                                       .box = {box.width, ROW_HEIGHT},
                                       .align = box.align,
                                       .overflow = Overflow::Shrink});
    // For a value label this tag is provisional: `keepFilled` replaces it.
    label->setTag(TAG_TITLE);
    return row.addChild(label, {box.left, 0}, Anchor::BottomLeft);
}

} // namespace

ValueList* ValueList::create(Size area, TouchListener onTouch) {
    return makeNode<ValueList>(area.grown(-AREA_BORDER.width, -AREA_BORDER.height), std::move(onTouch));
}

ValueList::ValueList(Size size, TouchListener onTouch) : ListView(size), _onTouch(std::move(onTouch)) {
    setScrollBarEnabled(false); // It would run through the units at the right edge.
}

// Building

Button& ValueList::addRow() {
    // The tag is taken before the row joins `_rows`, so the third row gets `TAG_FIRST_ROW` + 2,
    // and a listener subtracts `TAG_FIRST_ROW` to find the index.
    ButtonStyle style = boxButtonStyle("cell_d", {getWidth(), ROW_HEIGHT}, TAG_FIRST_ROW + int(_rows.size()), _onTouch);
    // With a listener, a disabled row is the charted one and looks pressed. Without one every row
    // is disabled, and must look normal.
    style.disabled = _onTouch ? style.pressed : style.normal;
    Button* row = _rows.emplace_back(Button::create(style));
    row->setEnabled(_onTouch != nullptr);
    pushBackItem(row);
    return *row;
}

void ValueList::addRows(const std::vector<Row>& rows, float columnFontSize) {
    // The longest row sets the column count for all, so that columns line up. `rows` must not be
    // empty, because the result is dereferenced.
    const size_t columns = std::ranges::max_element(rows, {}, &Row::size)->size();
    for (const Row& cells : rows) {
        if (columns == 1)
            addLargeValue(addRow(), cells.front());
        else
            addColumns(addRow(), cells, columns, columnFontSize);
    }
}

void ValueList::addLargeValue(Node& row, const Cell& cell) {
    addText(row, cell.title, ROW_TITLE);
    // Beside the chart the value ends at the row's right edge.
    const float left = getWidth() / 3 - (isPortrait() ? MARGIN : 0);
    keepFilled(addText(row, "", {left, getWidth() * 2 / 3, LARGE_FONT_SIZE, Align::BottomRight}), cell,
               TAG_FIRST_VALUE);
}

void ValueList::addColumns(Node& row, const Row& cells, size_t columns, float fontSize) {
    const float width = (getWidth() - MARGIN) / columns;
    // A title that has its row to itself need not shrink into a narrow column.
    const float titleWidth = cells.size() == 1 ? getWidth() - MARGIN : width;
    // Only cells with a field use up a tag, so a free column leaves no gap in the numbers. A tenth
    // value would get `TAG_BADGE`, by which `clearValues` finds what to hide.
    int tag = TAG_FIRST_VALUE;
    for (size_t column = 0; column < cells.size(); ++column) {
        const Cell& cell = cells[column];
        const float left = MARGIN + column * width;
        addText(row, cell.title,
                column == 0 ? TextBox{left, titleWidth - 4, TITLE_FONT_SIZE, Align::TopLeft}
                            : TextBox{left, width - 4, CAPTION_FONT_SIZE, Align::TopRight});
        // A value ends at its column's end, 4 units past its caption.
        if (cell.field)
            keepFilled(addText(row, "", {left, width, fontSize, Align::BottomRight}), cell, tag++);
    }
}

void ValueList::addVerdictRow(const Cell& cell, float inset) {
    Button& row = addRow();
    addText(row, cell.title, ROW_TITLE);

    const float half = getWidth() / 2;
    auto* badge = Sprite::createNineSlice("pf_fail.png", {half, ROW_HEIGHT});
    badge->setTag(TAG_BADGE);
    badge->setVisible(false);
    row.addChild(badge, {half, 0}, Anchor::BottomLeft);
    // The inset moves only the left edge. At a width of 400, a `MARGIN` of 10 and an inset of 30,
    // the box starts at 220, is 170 wide and ends at 390, which is `MARGIN` short of the row's
    // edge.
    keepFilled(addText(row, "", {half - MARGIN + inset, half - inset, LARGE_FONT_SIZE, Align::Right}), cell,
               TAG_FIRST_VALUE);
}

void ValueList::keepFilled(Label* label, const Cell& cell, int tag) {
    label->setTag(tag);
    _values.push_back({cell, label});
}

void ValueList::setChartedRow(size_t index) {
    // An index beyond the last row marks nothing.
    if (index >= _rows.size())
        return;
    Button& row = *_rows[index];
    row.setEnabled(false);
    row.addChild(Sprite::create("chart_act.png"), {MARGIN / 2, ROW_HEIGHT / 2});
    scrollIntoSight(row);
}

// Filling

void ValueList::updateListView(const Reading& reading) {
    for (const auto& [cell, label] : _values) {
        label->setString(cell.format.textOf(cell.field(reading)));
        label->setName(label->getString());
    }
}

// The row must come from `addVerdictRow`, as others have no badge and the lookup is not checked.
void ValueList::setVerdict(size_t index, bool passed) {
    auto* badge = static_cast<Sprite*>(_rows[index]->getChildByTag(TAG_BADGE));
    badge->setPicture(passed ? "pf_pass.png" : "pf_fail.png");
    badge->setVisible(true);
}

// The labels stay registered, so the next `updateListView` fills them again, while a badge stays
// hidden until the next `setVerdict`.
void ValueList::clearValues() {
    for (const Value& value : _values) {
        value.label->setString("");
        value.label->setName("");
    }
    for (Button* row : _rows) {
        if (Node* badge = row->getChildByTag(TAG_BADGE))
            badge->setVisible(false);
    }
}
