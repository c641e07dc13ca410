#pragma once

#include "core/context/BTContext.h"
#include "screens/dialogs/Dialog.h"

namespace btframework {

class ColumnEditor;
using ColumnEditorResult = DialogResult;

class ColumnEditorDelegate {
public:
    /// After OK the choice is stored already. True lets the editor close.
    virtual bool ColumnEditorClosing(const ColumnEditor* editor, ColumnEditorResult result) = 0;

protected:
    ~ColumnEditorDelegate() = default;
};

/// Chooses the columns of the record list: a toggle for each, on a strip that switches them all.
class ColumnEditor : public Dialog {
public:
    bool init(BTContext* context, ColumnEditorDelegate* delegate);

    void touchButtonCallback(engine::Widget* sender, engine::TouchPhase phase) override;

private:
    engine::Node* createStrip(engine::Size size);
    engine::Button* createColButton(const std::string& title, int tag, bool on, engine::Size size,
                                    engine::Vec2 position);
    std::vector<std::string> chosenKeys() const;
    void toggleAll();
    bool mayClose(DialogResult result) override;

    BTContext* _context = nullptr;
    ColumnEditorDelegate* _delegate = nullptr;
    /// In the order of the column table, each named with its column's key.
    std::vector<engine::Ptr<engine::Button>> _columnButtons;
};

} // namespace btframework
