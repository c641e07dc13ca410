/*
 * Shows a message in a panel sized to fit it, with buttons picked by the style. The text label is
 * made before the panel, because its measured size decides the panel's. A pressed button comes
 * back through mayClose, where the delegate may refuse to close; a box without a delegate closes
 * on any button.
 */
#include "screens/dialogs/MessageBox.h"

using namespace engine;

namespace btframework {

MessageBox* MessageBox::create(const std::string& message, const std::string& title, unsigned style,
                               MessageBoxDelegate* delegate) {
    return make<MessageBox>(message, title, style, delegate);
}

MessageBox* MessageBox::createError(const char* messageKey) {
    return create(localized(messageKey), localized("err.title"), OK);
}

MessageBox* MessageBox::createDeleteQuestion(size_t count, MessageBoxDelegate* delegate) {
    return create(format(LocalizedString::getString("scene.deleteconfirm"), int(count)), localized("scene.confirm"),
                  YES_NO | ICON_QUESTION, delegate);
}

bool MessageBox::init(const std::string& message, const std::string& title, unsigned style,
                      MessageBoxDelegate* delegate) {
    const float s = uiScale();
    _delegate = delegate;
    auto* text = Label::create(message, {.font = FONT_REGULAR, .size = 20 * s});
    // Has to match the font size and gap that addCaption uses, or the message would run into the
    // buttons or leave a hole.
    const float titleHeight = title.empty() ? 0 : Font{FONT_MEDIUM, 24 * s}.lineHeight() + 4 * s;
    if (!initPanel(withButtonRow({std::max(text->getWidth(), 320 * s), text->getHeight() + titleHeight})))
        return false;

    if (!title.empty())
        addCaption(title, COLOR_MUTED);
    panel().addChild(text, {panel().getWidth() / 2, belowCaption()}, Anchor::Top);
    createButtons(style);
    // Starts a full panel height down, twice as deep as the default.
    slideIn({}, 1);
    return true;
}

void MessageBox::createButtons(unsigned style) {
    static const std::vector<DialogResult> BUTTON_SETS[] = {
        {RESULT_OK},
        {RESULT_OK, RESULT_CANCEL},
        {RESULT_ABORT, RESULT_RETRY, RESULT_IGNORE},
        {RESULT_YES, RESULT_NO, RESULT_CANCEL},
        {RESULT_YES, RESULT_NO},
        {RESULT_RETRY, RESULT_CANCEL},
    };
    const unsigned set = style & 0x0f;
    // YES_NO | ICON_QUESTION is 0x24; its low bits give 4, the Yes and No set. A value past the
    // table, such as 9, falls back to a single OK.
    addButtons(BUTTON_SETS[set < std::size(BUTTON_SETS) ? set : OK]);
}

bool MessageBox::mayClose(DialogResult result) {
    return !_delegate || _delegate->MessageBoxClosing(this, result);
}

} // namespace btframework
