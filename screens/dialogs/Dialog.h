#pragma once

#include "screens/dialogs/ModalLayer.h"

#include <span>

namespace btframework {

/// How a dialog was answered: the tag of the button that was pressed.
enum DialogResult {
    RESULT_OK = 1,
    RESULT_CANCEL,
    RESULT_ABORT,
    RESULT_RETRY,
    RESULT_IGNORE,
    RESULT_YES,
    RESULT_NO,
};

/// The panel that all dialogs share: it slides in to the middle of the screen, and closes when a button is pressed,
/// if the dialog's delegate agrees. A subclass calls `initPanel`, fills the panel, and calls `slideIn`.
class Dialog : public ModalLayer {
public:
    virtual void touchButtonCallback(engine::Widget* sender, engine::TouchPhase phase);

protected:
    /// The panel's size for contents of this size above a row of buttons.
    static engine::Size withButtonRow(engine::Size contents);

    bool initPanel(engine::Size size);
    engine::Node& panel() const { return *_panel; }
    /// The title in the panel's top left corner.
    engine::Label* addCaption(const std::string& text, engine::Color color = engine::WHITE);
    /// The top of the room under the caption.
    float belowCaption() const { return _belowCaption; }
    void addButtons(std::span<const DialogResult> results);
    void addOkAndCancel();
    /// An OK button that is not enabled is grey.
    void setOkEnabled(bool enabled);
    /// The panel starts with its centre `depth` panel heights below the screen.
    void slideIn(std::function<void()> whenDone = {}, float depth = 0.5f);

    engine::TouchListener buttonListener() { return std::bind_front(&Dialog::touchButtonCallback, this); }
    /// Reads the inputs and tells the delegate. False keeps the dialog open.
    virtual bool mayClose(DialogResult result) = 0;
    void finish(DialogResult result);

private:
    engine::Ptr<engine::Node> _panel;
    engine::Ptr<engine::Button> _okButton;
    float _belowCaption = 0;
};

} // namespace btframework
