#pragma once

#include "screens/dialogs/TextDialog.h"

namespace btframework {

class CommentEditor;
using CommentEditorResult = DialogResult;

class CommentEditorDelegate {
public:
    /// True lets the editor close.
    virtual bool CommentEditorClosing(CommentEditor* editor, CommentEditorResult result) = 0;

protected:
    ~CommentEditorDelegate() = default;
};

/// Edits both comments of a record, or one of them.
class CommentEditor : public TextDialog {
public:
    static CommentEditor* create(const std::string& first, const std::string& second, CommentEditorDelegate* delegate);
    /// One box, which gets the keyboard. What is typed goes to `comment1`.
    static CommentEditor* createSingle(const std::string& comment, const std::string& placeholder,
                                       CommentEditorDelegate* delegate);

    bool init(const std::string& first, const std::string& second, CommentEditorDelegate* delegate);
    bool initSingle(const std::string& comment, const std::string& placeholder, CommentEditorDelegate* delegate);

    /// As they were given, until a button is pressed; then as typed, and trimmed.
    std::string comment1;
    std::string comment2;

private:
    bool mayClose(DialogResult result) override;

    CommentEditorDelegate* _delegate = nullptr;
    engine::Ptr<engine::EditBox> _commentBox1;
    engine::Ptr<engine::EditBox> _commentBox2;
};

} // namespace btframework
