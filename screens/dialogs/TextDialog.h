#pragma once

#include "screens/dialogs/Dialog.h"

namespace btframework {

/// The edit box of every dialog, at a size that is yet to be scaled.
engine::EditBoxStyle editBoxStyle(float width, const std::string& placeholder, engine::EditBoxDelegate* delegate);

/// A dialog of edit boxes, one above the other, for names and comments. What a file system or a data file could not
/// take is dropped as it is typed.
class TextDialog : public Dialog, public engine::EditBoxDelegate {
public:
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override { editBoxTextChanged(box, box->getText()); }

protected:
    /// Also the tag of a box.
    enum TextKind { FILE_NAME = 1, COMMENT = 2 };

    /// The panel, with its caption, its OK and Cancel buttons, and room for so many boxes.
    bool initTextPanel(const std::string& caption, int boxes);
    engine::EditBox* addTextBox(TextKind kind, const std::string& text, const std::string& placeholder);
    static std::string trimmedText(const engine::EditBox& box);

private:
    int _boxes = 0;
};

/// A dialog for a file's name and comment.
class FileNameDialog : public TextDialog {
public:
    /// As they were given, until a button is pressed; then as typed, and trimmed.
    std::string fileName;
    std::string comment;

protected:
    bool initBoxes(const std::string& caption, const std::string& initialName, const std::string& initialComment);
    void readBoxes();

    engine::Ptr<engine::EditBox> fileNameBox;
    engine::Ptr<engine::EditBox> commentBox;
};

} // namespace btframework
