#pragma once

#include "screens/dialogs/Dialog.h"

class PassFailEditor;
using PassFailEditorResult = btframework::DialogResult;

class PassFailEditorDelegate {
public:
    /// True lets the editor close.
    virtual bool PassFailEditorClosing(const PassFailEditor* editor, PassFailEditorResult result) = 0;
    /// How a limit is written in its box. OK reads the limit back from this text.
    virtual std::string PassFailEditorToString(const PassFailEditor* editor, float value) = 0;

protected:
    ~PassFailEditorDelegate() = default;
};

/// The dialog for one quantity's limits. It reads as a sentence: "When the current is, 0 < I <= 400, the result is:",
/// and then PASS or FAIL. Storing the limits is the delegate's, who knows the quantity by the editor's tag.
class PassFailEditor : public btframework::Dialog, public engine::EditBoxDelegate {
public:
    bool init(const std::string& title, float lowerLimit, const std::string& middleText, float upperLimit,
              bool passesInside, int tag, PassFailEditorDelegate* delegate);

    void touchButtonCallback(engine::Widget* sender, engine::TouchPhase phase) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;

    /// As they were given, until OK or Cancel is pressed; then as typed.
    float upper = 0;
    float lower = 0;
    bool passInside = true;

private:
    enum ModeTag { TAG_PASS = 100, TAG_FAIL };

    void addRange(const std::string& middleText);
    engine::EditBox* createLimitBox(float value, const char* placeholder);
    void addModes();
    engine::Button* createModeButton(ModeTag tag, const char* title, const char* picture);
    void setPassInside(bool passesInside);
    bool mayClose(PassFailEditorResult result) override;

    engine::Ptr<engine::EditBox> _lowerBox;
    engine::Ptr<engine::EditBox> _upperBox;
    engine::Ptr<engine::Button> _passButton;
    engine::Ptr<engine::Button> _failButton;
    PassFailEditorDelegate* _delegate = nullptr;
};
