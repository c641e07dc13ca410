/*
 * Builds and runs the dialog that edits a lower limit, an upper limit and the choice of PASS or
 * FAIL. init lays out the panel from the caption down, and the delegate writes the limits into
 * their boxes. Typed text is filtered as it changes, and when editing ends the two limits are
 * compared to enable or disable OK. A tap on a mode button changes passInside at once, whereas the
 * limits stay in their boxes until mayClose reads them and asks the delegate.
 */
#include "measurement/dialogs/PassFailEditor.h"

#include "core/text/StringUtils.h"
#include "screens/dialogs/TextDialog.h"

using namespace btframework;
using namespace engine;

namespace {

constexpr Size CONTENTS{400, 192};
constexpr Size LIMIT_BOX{96, 48};
constexpr int LIMIT_LENGTH = 10;
constexpr int UNSELECTED_OPACITY = 128;

/// Between the panel's sides and the boxes.
float sideMargin() {
    return 4 * uiScale() + 8;
}

TextStyle sentenceStyle(float width, Vec2 align) {
    return {
        .font = FONT_MEDIUM, .size = 24 * uiScale(), .box = {width, 0}, .align = align, .overflow = Overflow::Shrink};
}

/// The digits, the first point, and a minus sign at the very start.
std::string numberIn(const std::string& text) {
    return (text.starts_with('-') ? "-" : "") + StringUtils::digitsAndFirstPoint(text);
}

float valueOf(const EditBox& box) {
    return toFloat(StringUtils::trim(box.getText()));
}

void markSelected(Button& button, bool selected) {
    button.setOpacity(selected ? 255 : UNSELECTED_OPACITY);
    button.setColor(selected ? WHITE : GRAY);
}

} // namespace

bool PassFailEditor::init(const std::string& title, float lowerLimit, const std::string& middleText, float upperLimit,
                          bool passesInside, int tag, PassFailEditorDelegate* delegate) {
    if (!initPanel(withButtonRow(CONTENTS * uiScale())))
        return false;
    // The limits and the delegate must be set before addRange, which has the delegate write the
    // limits as text. The delegate must not be null.
    lower = lowerLimit;
    upper = upperLimit;
    setTag(tag);
    _delegate = delegate;

    addCaption(title);
    addRange(middleText);
    addModes();
    // Needs the two buttons that addModes has just created.
    setPassInside(passesInside);
    addOkAndCancel();
    slideIn();
    return true;
}

void PassFailEditor::addRange(const std::string& middleText) {
    const float width = panel().getWidth();
    const float y = belowCaption() - LIMIT_BOX.height / 2 * uiScale();
    _lowerBox = panel().addChild(createLimitBox(lower, "lower"), {sideMargin(), y}, Anchor::Left);
    _upperBox = panel().addChild(createLimitBox(upper, "upper"), {width - sideMargin(), y}, Anchor::Right);
    // What the two boxes and their margins leave for the text. With a panel 400 wide, boxes of 96
    // and a scale of 1, that is 400 - 2 * (12 + 96) = 184; a longer text shrinks.
    const float between = width - 2 * (sideMargin() + _lowerBox->getWidth());
    panel().addChild(Label::create(middleText, sentenceStyle(between, Align::Center)), {width / 2, y});
}

EditBox* PassFailEditor::createLimitBox(float value, const char* placeholder) {
    EditBoxStyle style = editBoxStyle(LIMIT_BOX.width, placeholder, this);
    style.centered = true;
    style.maxLength = LIMIT_LENGTH;
    style.inputMode = InputMode::Decimal;
    return EditBox::create(_delegate->PassFailEditorToString(this, value), style);
}

void PassFailEditor::addModes() {
    const float s = uiScale();
    const float width = panel().getWidth();
    const float top = belowCaption() - LIMIT_BOX.height * s;
    auto* lead = Label::create(localized("5810bt.pass_fail.case"), sentenceStyle(width - 8 * s, Align::Right));
    panel().addChild(lead, {width / 2, top}, Anchor::Top);

    // The centre of the PASS button. FAIL mirrors it from the right side, at width - left.x.
    const Vec2 left{sideMargin() + 100 * s, top - lead->getHeight() - 4 * s - 24};
    _passButton = panel().addChild(createModeButton(TAG_PASS, "  PASS", "pf_pass.png"), left);
    _failButton = panel().addChild(createModeButton(TAG_FAIL, "  FAIL", "pf_fail.png"), {width - left.x, left.y});
}

Button* PassFailEditor::createModeButton(ModeTag tag, const char* title, const char* picture) {
    return Button::create({.normal = picture,
                           .title = title,
                           .font = FONT_MEDIUM,
                           .fontSize = 22,
                           .scale = uiScale(),
                           .tag = tag,
                           .onTouch = buttonListener()});
}

// Serves both the opening state and a tap, so the field and the look of the buttons cannot part.
void PassFailEditor::setPassInside(bool passesInside) {
    passInside = passesInside;
    markSelected(*_passButton, passInside);
    markSelected(*_failButton, !passInside);
}

void PassFailEditor::touchButtonCallback(Widget* sender, TouchPhase phase) {
    // Tags from TAG_PASS up belong to the mode buttons; the rest goes to the base class. A new
    // button with such a tag would be taken for a mode.
    if (phase == TouchPhase::Ended && sender->getTag() >= TAG_PASS)
        setPassInside(sender->getTag() == TAG_PASS);
    else
        Dialog::touchButtonCallback(sender, phase);
}

void PassFailEditor::editBoxTextChanged(EditBox* box, const std::string& text) {
    // The box is rewritten only if the filter took something away. Input in progress, such as a
    // lone "-", therefore stays as typed instead of being reformatted under the user's hands.
    if (const std::string number = numberIn(text); number != text)
        box->setText(_delegate->PassFailEditorToString(this, toFloat(number)));
}

void PassFailEditor::editBoxEditingDidEnd(EditBox* box) {
    // Filters first, so that the comparison below reads the text that stays in the box.
    editBoxTextChanged(box, box->getText());
    const bool areFilled = !_lowerBox->getText().empty() && !_upperBox->getText().empty();
    // The limits must differ: 5 and 5 disable OK, as does an empty box.
    setOkEnabled(areFilled && valueOf(*_lowerBox) < valueOf(*_upperBox));
}

bool PassFailEditor::mayClose(PassFailEditorResult result) {
    // Read before the delegate is asked, since it takes the limits from the editor. This happens
    // for Cancel too, so the delegate has to look at the result before it uses them.
    lower = valueOf(*_lowerBox);
    upper = valueOf(*_upperBox);
    return _delegate->PassFailEditorClosing(this, result);
}
