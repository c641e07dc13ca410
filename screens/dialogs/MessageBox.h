#pragma once

#include "screens/dialogs/Dialog.h"

namespace btframework {

class MessageBox;
using MessageBoxResult = DialogResult;

class MessageBoxDelegate {
public:
    /// True lets the box close.
    virtual bool MessageBoxClosing(const MessageBox* box, MessageBoxResult result) = 0;

protected:
    ~MessageBoxDelegate() = default;
};

/// A message, with a title if there is one, and the buttons that its style chooses.
class MessageBox : public Dialog {
public:
    /// The low four bits of a style choose the buttons. The others have no effect.
    enum Style : unsigned {
        OK,
        OK_CANCEL,
        ABORT_RETRY_IGNORE,
        YES_NO_CANCEL,
        YES_NO,
        RETRY_CANCEL,
        ICON_QUESTION = 0x20,
    };

    static MessageBox* create(const std::string& message, const std::string& title, unsigned style,
                              MessageBoxDelegate* delegate = nullptr);
    /// Says, in the text of that key, that something failed.
    static MessageBox* createError(const char* messageKey);
    /// Asks whether so many selected things are to be deleted.
    static MessageBox* createDeleteQuestion(size_t count, MessageBoxDelegate* delegate);

    bool init(const std::string& message, const std::string& title, unsigned style, MessageBoxDelegate* delegate);
    /// No style has an icon.
    static engine::Node* createIcon(unsigned /*style*/) { return nullptr; }

private:
    void createButtons(unsigned style);
    bool mayClose(DialogResult result) override;

    MessageBoxDelegate* _delegate = nullptr;
};

} // namespace btframework
