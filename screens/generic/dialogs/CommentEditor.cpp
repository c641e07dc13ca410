/*
 * Puts one or two text boxes on a panel and copies their text back into the public comment fields
 * when the dialog is about to close. Both forms share mayClose(), which tells them apart by
 * whether _commentBox2 was made.
 */
#include "screens/generic/dialogs/CommentEditor.h"

using namespace engine;

namespace btframework {

CommentEditor* CommentEditor::create(const std::string& first, const std::string& second,
                                     CommentEditorDelegate* delegate) {
    return make<CommentEditor>(first, second, delegate);
}

CommentEditor* CommentEditor::createSingle(const std::string& comment, const std::string& placeholder,
                                           CommentEditorDelegate* delegate) {
    return makeWith<CommentEditor>(
        [&](CommentEditor& editor) { return editor.initSingle(comment, placeholder, delegate); });
}

bool CommentEditor::init(const std::string& first, const std::string& second, CommentEditorDelegate* delegate) {
    if (!initTextPanel(localized("scene.commentinput"), 2))
        return false;
    comment1 = first;
    comment2 = second;
    _delegate = delegate;
    _commentBox1 = addTextBox(COMMENT, comment1, localized("commenteditor.comment1"));
    _commentBox2 = addTextBox(COMMENT, comment2, localized("commenteditor.comment2"));
    slideIn();
    return true;
}

bool CommentEditor::initSingle(const std::string& comment, const std::string& placeholder,
                               CommentEditorDelegate* delegate) {
    if (!initTextPanel(localized("scene.commentinput"), 1))
        return false;
    // The second has no box here, so mayClose() leaves it at the text given.
    comment1 = comment2 = comment;
    _delegate = delegate;
    _commentBox1 = addTextBox(COMMENT, comment1, placeholder);
    slideIn([this] { _commentBox1->openKeyboard(); });
    return true;
}

// Runs for a cancel too, so the delegate must look at the result before it uses the text. The
// fields are filled first because the delegate reads them from the editor.
bool CommentEditor::mayClose(DialogResult result) {
    comment1 = trimmedText(*_commentBox1);
    if (_commentBox2)
        comment2 = trimmedText(*_commentBox2);
    return !_delegate || _delegate->CommentEditorClosing(this, result);
}

} // namespace btframework
