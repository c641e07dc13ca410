/*
 * Lays out a toggle for each entry of the context's column table, on a strip that is itself a
 * button. Until the dialog closes, the choice lives only in the toggles' check boxes, which
 * touchButtonCallback() flips singly or together. On OK, mayClose() collects the names of those
 * that are on and has the context store them; a cancel leaves the stored choice alone.
 */
#include "screens/generic/dialogs/ColumnEditor.h"

#include "screens/common/FacePair.h"
#include "screens/dialogs/MessageBox.h"

using namespace engine;

namespace btframework {
namespace {

constexpr int TAG_ALL_COLUMNS = 0;
constexpr int TAG_COLUMN = -1;

constexpr float INNER_WIDTH = 460;
/// On a screen that is narrower than that, the share of it that the contents take.
constexpr float NARROW_SHARE = INNER_WIDTH / 480;
constexpr float STRIP_HEIGHT = 96;
constexpr float CAPTION_HEIGHT = 24;

} // namespace

bool ColumnEditor::init(BTContext* context, ColumnEditorDelegate* delegate) {
    const float s = uiScale();
    const float screenWidth = director().getVisibleRect().size.width;
    // A screen 400 wide gives 400 * 460 / 480, about 383, which leaves a margin at the sides.
    const float width = screenWidth < INNER_WIDTH ? screenWidth * NARROW_SHARE : INNER_WIDTH;
    if (!initPanel(withButtonRow({width, (STRIP_HEIGHT + CAPTION_HEIGHT) * s})))
        return false;
    _context = context;
    _delegate = delegate;

    addCaption(localized("scene.columnedit"));
    // The strip is laid out in unscaled units and then enlarged as a whole, so the width is
    // divided by the scale first. At scale 2 a width of 460 makes it 229 units, which cover 458 on
    // screen.
    Node* strip = createStrip({(width - 2) / s, STRIP_HEIGHT});
    strip->setScale(s);
    panel().addChild(strip, {panel().getWidth() / 2, belowCaption()}, Anchor::Top);
    addOkAndCancel();
    slideIn();
    return true;
}

Node* ColumnEditor::createStrip(Size size) {
    const auto columns = rowsOf(_context->getDataListColInfo());
    // One share more than there are columns, because the first cell holds the "all" caption. With
    // 7 columns and a width of 420, a cell is (420 - 4) / 8 = 52.
    const float cell = (size.width - 4) / (columns.size() + 1);
    float x = 1 + cell / 2;

    auto* strip = Button::create(boxButtonStyle("datalist", size, TAG_ALL_COLUMNS, buttonListener()));
    const TextStyle allStyle{
        .font = FONT_MEDIUM, .size = 24, .box = {cell, 28}, .align = Align::Center, .overflow = Overflow::Shrink};
    strip->addChild(Label::create(localized("scene.all"), allStyle), {x, 34});

    for (const DataListColInfo& column : columns) {
        x += cell;
        Button* toggle = createColButton(localized(column.key), TAG_COLUMN, _context->getHeaderVisible(column.key),
                                         {cell, size.height - 8}, {x, size.height / 2});
        // chosenKeys() hands these names to the context, so this has to be the key and not the
        // localized title.
        toggle->setName(column.key);
        _columnButtons.emplace_back(strip->addChild(toggle));
    }
    return strip;
}

Button* ColumnEditor::createColButton(const std::string& title, int tag, bool on, Size size, Vec2 position) {
    auto* button = Button::create(boxButtonStyle("header", size, tag, buttonListener()));
    button->place(position);
    button->addChild(createColumnTitle(title, {size.width - 8, 40}), size.at(Anchor::Top), Anchor::Top);
    CHECK_BOX.addTo(*button, Sprite::create("checked_0.png", 0.5f), Sprite::create("unchecked_0.png", 0.5f),
                    size.at({0.5f, 0.25f}));
    CHECK_BOX.show(*button, on);
    return button;
}

void ColumnEditor::touchButtonCallback(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended)
        return;
    // All toggles have the same tag; the sender itself tells which one was tapped. Tags not known
    // here go on to the base dialog.
    if (sender->getTag() == TAG_COLUMN)
        CHECK_BOX.show(*sender, !CHECK_BOX.isOn(*sender));
    else if (sender->getTag() == TAG_ALL_COLUMNS)
        toggleAll();
    else
        Dialog::touchButtonCallback(sender, phase);
}

std::vector<std::string> ColumnEditor::chosenKeys() const {
    std::vector<std::string> keys;
    for (const Button* toggle : _columnButtons) {
        if (CHECK_BOX.isOn(*toggle))
            keys.push_back(toggle->getName());
    }
    return keys;
}

// Clears the toggles only when every one is on. With 5 of 7 on, the first tap switches on all 7
// and the next switches them all off.
void ColumnEditor::toggleAll() {
    const bool allOn = chosenKeys().size() == _columnButtons.size();
    for (const Button* toggle : _columnButtons)
        CHECK_BOX.show(*toggle, !allOn);
}

// The choice is stored before the delegate is told. Any result but OK skips the storing, as the &&
// stops at its first half.
bool ColumnEditor::mayClose(DialogResult result) {
    // The editor stays open under the message, to try again or cancel, and the list keeps the columns on disk.
    if (result == RESULT_OK && !_context->setHeaderVisible(chosenKeys())) {
        addChild(MessageBox::createError("err.setting"));
        return false;
    }
    return !_delegate || _delegate->ColumnEditorClosing(this, result);
}

} // namespace btframework
