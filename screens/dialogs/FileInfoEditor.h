#pragma once

#include "screens/dialogs/TextDialog.h"

namespace btframework {

class FileInfoEditor;
using FileInfoEditorResult = DialogResult;

class FileInfoEditorDelegate {
public:
    /// True lets the editor close.
    virtual bool FileInfoEditorClosing(const FileInfoEditor* editor, FileInfoEditorResult result) = 0;

protected:
    ~FileInfoEditorDelegate() = default;
};

/// Edits the name and the comment of a data set. It refuses no name: that is up to the delegate.
class FileInfoEditor : public FileNameDialog {
public:
    bool init(const std::string& initialName, const std::string& initialComment, FileInfoEditorDelegate* delegate);

private:
    bool mayClose(DialogResult result) override;

    FileInfoEditorDelegate* _delegate = nullptr;
};

} // namespace btframework
