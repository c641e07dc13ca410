/*
 * Handles the records on the screen: saving one, opening or ticking a row, editing a comment and
 * deleting the ticked ones. The list reads the selection of record indices through a pointer and
 * the badge shows its size, so both are refreshed after a change, directly or by a rebuild.
 * Entering or leaving deletion builds a new screen.
 */
#include "screens/generic/details/SceneDataDetails.h"
#include "screens/generic/measuring/CommentCell.h"
#include "screens/generic/measuring/SceneMeasuring.h"
#include "screens/generic/measuring/Tags.h"

#include <numeric>

using namespace engine;

namespace btframework {

using namespace measuring;

void SceneMeasuring::saveRecord() {
    if (!_context->saveData())
        addChild(MessageBox::createError("err.write"));
}

void SceneMeasuring::touchButtonCallback_Row(Widget& row) {
    if (!isDeleting()) {
        show(SceneDataDetails::create(_context, row.getTag()), flipForward());
        return;
    }
    const unsigned index = row.getTag();
    // Toggles the row without doubling an index: from {2, 5} a tap on 5 leaves {2}, and a tap on 7
    // gives {2, 5, 7}.
    if (std::erase(_selection, index) == 0)
        _selection.push_back(index);
    _recordList->showTick(row);
    updateBadge();
}

// Comments

void SceneMeasuring::touchButtonCallback_Comment(Widget& sender) {
    auto& cell = static_cast<CommentCell&>(sender);
    const Record record(*_context, cell.getTag());
    const auto column = cell.recordColumn();
    if (!column || !record.has(*column))
        return;
    addChild(CommentEditor::createSingle(record.get(*column), localized(cell.getName().c_str()), this))
        ->setUserData(&cell);
}

bool SceneMeasuring::CommentEditorClosing(CommentEditor* editor, CommentEditorResult result) {
    auto& cell = *static_cast<CommentCell*>(editor->getUserData());
    const auto column = cell.recordColumn();
    if (result != RESULT_OK || !column)
        return true;
    Record record(*_context, cell.getTag());
    record.set(*column, editor->comment1);
    if (record.store())
        cell.show(record);
    else
        addChild(MessageBox::createError("err.write"));
    return true;
}

// Deletion

void SceneMeasuring::switchMode(ScreenMode mode) {
    // Set first, because the new screen reads its mode from the context. No selection is passed,
    // so it starts with none.
    _context->screenMode = mode;
    show(create(_context), fadeThrough(BLACK));
}

void SceneMeasuring::touchButtonCallback_Delete(int tag) {
    if (tag == TAG_CANCEL)
        switchMode(ScreenMode::Normal);
    else if (tag == TAG_ALL)
        toggleAll();
    else if (tag == TAG_DELETE)
        addChild(MessageBox::createDeleteQuestion(_selection.size(), this));
}

void SceneMeasuring::toggleAll() {
    const size_t count = _context->data->records.size();
    // With 2 of 5 ticked this grows to 5 and iota fills in 0 to 4; with 5 of 5 it empties.
    _selection.resize(_selection.size() == count ? 0 : count);
    std::iota(_selection.begin(), _selection.end(), 0U);
    rebuild();
}

bool SceneMeasuring::MessageBoxClosing(const MessageBox*, MessageBoxResult result) {
    // The notice about a lacking spreadsheet app ends here too, but it offers no Yes and so
    // removes nothing.
    if (result != RESULT_YES)
        return true;
    // Success drops the selection along with this screen, as its indices no longer fit the
    // records; on failure both stay.
    if (Record::remove(*_context, _selection))
        switchMode(ScreenMode::Normal);
    else
        addChild(MessageBox::createError("err.write"));
    return true;
}

} // namespace btframework
