/*
 * Fills a dialog of two boxes and, when a button is pressed, reads them back before asking the
 * delegate, which therefore finds the typed texts in the editor's public fields.
 */
#include "screens/dialogs/FileInfoEditor.h"

namespace btframework {

bool FileInfoEditor::init(const std::string& initialName, const std::string& initialComment,
                          FileInfoEditorDelegate* delegate) {
    if (!initBoxes(localized("fileinfoeditor.caption"), initialName, initialComment))
        return false;
    _delegate = delegate;
    // The keyboard waits until the slide has ended.
    slideIn([this] { commentBox->openKeyboard(); });
    return true;
}

bool FileInfoEditor::mayClose(DialogResult result) {
    readBoxes();
    return !_delegate || _delegate->FileInfoEditorClosing(this, result);
}

} // namespace btframework
