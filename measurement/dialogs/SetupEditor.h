#pragma once

#include "screens/dialogs/Dialog.h"

/// Names a setting of the meter. It tags the setting's row and its editor.
enum SetupTag { SETUP_WIRING = 100, SETUP_VT, SETUP_CT, SETUP_BUZZER, SETUP_BACKLIGHT, SETUP_FREQUENCY, SETUP_RESET };

/// What a VT or CT ratio can be, on the meter and in the editor.
inline constexpr float SMALLEST_RATIO = 0.001f;
inline constexpr float LARGEST_RATIO = 9999;

class SetupEditor;
using SetupEditorResult = btframework::DialogResult;

class SetupEditorDelegate {
public:
    /// True lets the editor close.
    virtual bool SetupEditorEditorClosing(const SetupEditor* editor, SetupEditorResult result) = 0;

protected:
    ~SetupEditorDelegate() = default;
};

/// The dialog for one setting of the meter: a set of choices, or a box for a ratio. A tap beside it cancels.
class SetupEditor : public btframework::Dialog, public engine::EditBoxDelegate {
public:
    static SetupEditor* createWiringSelector(const std::string& current, SetupEditorDelegate* delegate);
    static SetupEditor* createVTEditor(const std::string& current, SetupEditorDelegate* delegate);
    static SetupEditor* createCTEditor(const std::string& current, SetupEditorDelegate* delegate);
    static SetupEditor* createFreqSelector(const std::string& current, SetupEditorDelegate* delegate);
    explicit SetupEditor(SetupEditorDelegate* delegate) : _delegate(delegate) {}

    /// Keeps the digits and the first point, and no more than four significant digits.
    static std::string filterRatio(const std::string& text);

    void touchButtonCallback(engine::Widget* sender, engine::TouchPhase phase) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override { editBoxTextChanged(box, box->getText()); }

    /// What was chosen or typed.
    std::string value;

private:
    /// A button of a selector. Its row counts from the top; its left edge and width are fractions of the row.
    struct Choice {
        const char* text;
        int row;
        float left;
        float width;
    };

    bool initWiringSelector(const std::string& current);
    bool initVTEditor(const std::string& current) { return initRatioEditor(SETUP_VT, "5810bt.setup.vt", current); }
    bool initCTEditor(const std::string& current) { return initRatioEditor(SETUP_CT, "5810bt.setup.ct", current); }
    bool initFreqSelector(const std::string& current);

    bool initEditor(SetupTag tag, engine::Size size, const std::string& title);
    bool initSelector(SetupTag tag, const char* titleKey, std::span<const Choice> choices, const std::string& current);
    bool initRatioEditor(SetupTag tag, const char* titleKey, const std::string& current);
    void takeRatio(const std::string& text);
    bool mayClose(SetupEditorResult result) override;

    SetupEditorDelegate* _delegate;
};
