#pragma once

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

class QLineEdit;
class QWidget;

namespace engine {

class EditBox;

/// Told what the user does in an edit box. Setting the text from code tells nobody.
class EditBoxDelegate {
public:
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    virtual void editBoxReturn(EditBox*) {}

protected:
    ~EditBoxDelegate() = default;
};

/// In a decimal box a typed comma becomes a point: many people write one, and their keypads have nothing else.
enum class InputMode { SingleLine, Decimal };

struct EditBoxStyle {
    Size size;
    /// Stretched behind the text as a nine-slice.
    std::string picture;
    const char* font = "";
    float fontSize = 0;
    std::string placeholder;
    bool centered = false;
    /// In characters.
    int maxLength = 100;
    InputMode inputMode = InputMode::SingleLine;
    int tag = Node::NO_TAG;
    EditBoxDelegate* delegate = nullptr;
};

/// One line of white text to edit. While it is being edited, the toolkit's own editor lies over it; the rest of the
/// time it is drawn as a node, so that it moves with its dialog and lies under a later one.
class EditBox : public Widget {
public:
    static EditBox* create(const std::string& text, const EditBoxStyle& style);
    EditBox(const std::string& text, const EditBoxStyle& style);

    const std::string& getText() const { return _text; }
    void setText(const std::string& text);

    /// Starts editing, as a tap would.
    void openKeyboard();
    static void endAnyEditing();

    void onTouchEnded(const Touch& touch) override;

protected:
    void onExit() override;

private:
    void createEditor(QWidget& window);
    void placeEditor();
    void closeEditor();
    void onEdited(std::string text);
    void onReturn();
    void refreshLabel();

    EditBoxStyle _style;
    std::string _text;
    Ptr<Label> _label;
    QLineEdit* _editor = nullptr;
};

} // namespace engine
