/*
 * Gives dialogs their edit boxes and filters what is typed into them. initTextPanel makes the
 * panel for a stated number of boxes, and addTextBox then stacks them under the caption. The tag
 * of a box selects the characters it refuses. FileNameDialog uses both for a name and a comment,
 * and copies the boxes into its public fields when readBoxes is called.
 */
#include "screens/dialogs/TextDialog.h"

#include "core/text/StringUtils.h"

#include <cmath>

using namespace engine;

namespace btframework {
namespace {

constexpr float BOX_WIDTH = 400;
constexpr const char* NOT_IN_FILE_NAMES = "\\/:*?\"<>|\r\n";
constexpr const char* NOT_IN_COMMENTS = "\r\n\",";

} // namespace

EditBoxStyle editBoxStyle(float width, const std::string& placeholder, EditBoxDelegate* delegate) {
    return {.size = Size{width, 48} * uiScale(),
            .picture = "input_b.png",
            .font = FONT_REGULAR,
            .fontSize = std::floor(20 * uiScale()),
            .placeholder = placeholder,
            .delegate = delegate};
}

bool TextDialog::initTextPanel(const std::string& caption, int boxes) {
    // Two boxes at scale 1 ask for contents of 400 by 128, with the caption's height included in
    // the 64 for each box.
    if (!initPanel(withButtonRow(Size{BOX_WIDTH, 64.0f * boxes} * uiScale())))
        return false;
    addCaption(caption);
    addOkAndCancel();
    return true;
}

EditBox* TextDialog::addTextBox(TextKind kind, const std::string& text, const std::string& placeholder) {
    EditBoxStyle style = editBoxStyle(BOX_WIDTH, placeholder, this);
    style.tag = kind;
    // Boxes are 52 apart at scale 1: the first has its top at belowCaption, the second 52 lower.
    // The caption must already be there.
    const float top = belowCaption() - 52 * uiScale() * _boxes++;
    return panel().addChild(EditBox::create(text, style), {panel().getWidth() / 2, top}, Anchor::Top);
}

void TextDialog::editBoxTextChanged(EditBox* box, const std::string& text) {
    // "a:b" becomes "ab" as a file name but stays whole as a comment, while "a,b" loses its comma
    // only as a comment.
    box->setText(StringUtils::without(text, box->getTag() == FILE_NAME ? NOT_IN_FILE_NAMES : NOT_IN_COMMENTS));
}

std::string TextDialog::trimmedText(const EditBox& box) {
    return StringUtils::trim(box.getText());
}

bool FileNameDialog::initBoxes(const std::string& caption, const std::string& initialName,
                               const std::string& initialComment) {
    if (!initTextPanel(caption, 2))
        return false;
    fileName = initialName;
    comment = initialComment;
    fileNameBox = addTextBox(FILE_NAME, fileName, localized("fileinfoeditor.filename"));
    commentBox = addTextBox(COMMENT, comment, localized("fileinfoeditor.filecomment"));
    return true;
}

void FileNameDialog::readBoxes() {
    // Only the fields get the trimmed text; the boxes keep what was typed.
    fileName = trimmedText(*fileNameBox);
    comment = trimmedText(*commentBox);
}

} // namespace btframework
