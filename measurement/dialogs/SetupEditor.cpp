/*
 * Builds the dialogs for single settings of the meter, in two kinds that share initEditor. A
 * selector shows a button for each choice, and a tap on a new one stores its title in value and
 * finishes with OK. A ratio editor filters what is typed, keeps value equal to the text in the
 * box, and enables OK only within the permitted range. In both, the delegate reads the outcome
 * from value and decides in mayClose whether the dialog closes.
 */
#include "measurement/dialogs/SetupEditor.h"

#include "core/link/MeterProtocol.h"
#include "core/text/StringUtils.h"
#include "screens/dialogs/TextDialog.h"

using namespace btframework;
using namespace engine;

namespace {

constexpr float SELECTOR_WIDTH = 400;
constexpr float CHOICE_HEIGHT = 48;

constexpr const char* RATIO_RANGE = "0.001-9999";

/// Four significant digits. Rounding never carries into a fifth, so 9.9996 is 9.999.
std::string fourDigits(float ratio) {
    // One row for each place of the decimal point. From roundsUpFrom on, the pattern would round
    // up to end and gain a digit, so highest is used instead. 123.456 falls in the third row and
    // gives "123.5"; 99.997 falls in the second and gives "99.99".
    struct Decade {
        float end;
        double roundsUpFrom;
        const char* pattern;
        const char* highest;
    };
    constexpr Decade DECADES[] = {
        {10, 9.9995, "%.3f", "9.999"}, {100, 99.995, "%.2f", "99.99"}, {1000, 999.95, "%.1f", "999.9"}};
    for (const Decade& decade : DECADES) {
        if (ratio < decade.end)
            return ratio < decade.roundsUpFrom ? format(decade.pattern, ratio) : decade.highest;
    }
    // From 1000 on, four digits leave no room for decimals. Larger input is held at the top of the
    // range, so 12345 becomes "9999".
    return format("%.0f", std::min(ratio, LARGEST_RATIO));
}

} // namespace

SetupEditor* SetupEditor::createWiringSelector(const std::string& current, SetupEditorDelegate* delegate) {
    return makeWith<SetupEditor>([&](SetupEditor& editor) { return editor.initWiringSelector(current); }, delegate);
}

SetupEditor* SetupEditor::createVTEditor(const std::string& current, SetupEditorDelegate* delegate) {
    return makeWith<SetupEditor>([&](SetupEditor& editor) { return editor.initVTEditor(current); }, delegate);
}

SetupEditor* SetupEditor::createCTEditor(const std::string& current, SetupEditorDelegate* delegate) {
    return makeWith<SetupEditor>([&](SetupEditor& editor) { return editor.initCTEditor(current); }, delegate);
}

SetupEditor* SetupEditor::createFreqSelector(const std::string& current, SetupEditorDelegate* delegate) {
    return makeWith<SetupEditor>([&](SetupEditor& editor) { return editor.initFreqSelector(current); }, delegate);
}

bool SetupEditor::initEditor(SetupTag tag, Size size, const std::string& title) {
    if (!initPanel(size))
        return false;
    // The tag tells the delegate which setting this is, and touchButtonCallback knows a newly
    // chosen button by the same tag.
    setTag(tag);
    // A button without a title, as large as the dialog and behind the panel. Its tag makes a tap
    // beside the panel count as Cancel.
    auto* beside = Button::create(textButtonStyle("", getContentSize(), RESULT_CANCEL, buttonListener()));
    beside->setZOrder(-1);
    addChild(beside);
    // A tap that just misses a button of the panel, or hits a disabled one, is not a tap beside the panel.
    panel().addChild(makeNode<Widget>(size));
    addCaption(title);
    slideIn();
    return true;
}

// Selectors

bool SetupEditor::initWiringSelector(const std::string& current) {
    constexpr float THIRD = 1 / 3.0f;
    using protocol::WIRINGS;
    // The choices go from the top row to the bottom one, because initSelector takes the number of
    // rows from the last.
    constexpr Choice CHOICES[] = {{WIRINGS[0], 0, 0, THIRD},
                                  {WIRINGS[1], 1, 0, THIRD},
                                  {WIRINGS[2], 1, THIRD, 2 * THIRD},
                                  {WIRINGS[3], 2, 0, THIRD},
                                  {WIRINGS[4], 2, THIRD, 2 * THIRD}};
    return initSelector(SETUP_WIRING, "5810bt.setup.wiring", CHOICES, current);
}

bool SetupEditor::initFreqSelector(const std::string& current) {
    constexpr Choice CHOICES[] = {{protocol::FUNDAMENTAL_FREQUENCIES[0], 0, 0, 0.5},
                                  {protocol::FUNDAMENTAL_FREQUENCIES[1], 0, 0.5, 0.5}};
    return initSelector(SETUP_FREQUENCY, "5810bt.setup.hfreq", CHOICES, current);
}

bool SetupEditor::initSelector(SetupTag tag, const char* titleKey, std::span<const Choice> choices,
                               const std::string& current) {
    const float s = uiScale();
    // Rows count from 0, so the last row + 1 is their number; the other 1 makes room for the
    // caption. Five wirings in three rows give 48 * (2 + 2) = 192.
    const Size contents{SELECTOR_WIDTH, CHOICE_HEIGHT * (choices.back().row + 2)};
    if (!initEditor(tag, contents.grown(8, 8) * s, localized(titleKey) + ":"))
        return false;

    for (const Choice& choice : choices) {
        const bool isCurrent = choice.text == current;
        // The current choice is tagged as Cancel, so tapping it closes the dialog without
        // reporting a change.
        ButtonStyle style = textButtonStyle(choice.text, Size{SELECTOR_WIDTH * choice.width, CHOICE_HEIGHT} * s,
                                            isCurrent ? int(RESULT_CANCEL) : tag, buttonListener());
        style.pressed = "input_b.png";
        if (isCurrent)
            style.normal = style.pressed;
        // The 4 is half of the 8 by which the panel was grown, and y falls with each row. The
        // third wiring, in row 1 and a third of the way across, is at about x = 137, y = -52
        // before scaling.
        const Vec2 offset{4 + SELECTOR_WIDTH * choice.left, -4 - CHOICE_HEIGHT * choice.row};
        panel().addChild(Button::create(style), Vec2{0, belowCaption()} + offset * s, Anchor::TopLeft);
    }
    return true;
}

void SetupEditor::touchButtonCallback(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended || sender->getTag() != getTag())
        return Dialog::touchButtonCallback(sender, phase);
    // The title is the value itself, so a choice has to show the meter's own word and not a
    // translation. It is stored before finish, ready for the delegate.
    value = static_cast<Button*>(sender)->getTitleText();
    finish(RESULT_OK);
}

// Ratios

bool SetupEditor::initRatioEditor(SetupTag tag, const char* titleKey, const std::string& current) {
    if (!initEditor(tag, withButtonRow(Size{320, 80} * uiScale()), localized(titleKey) + ": " + RATIO_RANGE))
        return false;
    EditBoxStyle style = editBoxStyle(320, RATIO_RANGE, this);
    style.centered = true;
    style.inputMode = InputMode::Decimal;
    panel().addChild(EditBox::create(current, style), {panel().getWidth() / 2, belowCaption()}, Anchor::Top);
    addOkAndCancel();
    // Comes after addOkAndCancel, as it sets the state of OK. It also fills value, so that OK
    // without any typing returns the current ratio.
    takeRatio(current);
    return true;
}

std::string SetupEditor::filterRatio(const std::string& text) {
    const std::string kept = StringUtils::digitsAndFirstPoint(text);
    // Text with fewer than four digits stays as typed, so "1." or "1.23" is not rewritten in
    // mid-entry. Longer text is put in four digits: "1.2346" becomes "1.235", and "0.00012"
    // becomes "0.000", which takeRatio then refuses.
    const bool isLong = kept.size() > 4 || (kept.size() == 4 && kept.find('.') == std::string::npos);
    return isLong ? fourDigits(toFloat(kept)) : kept;
}

void SetupEditor::editBoxTextChanged(EditBox* box, const std::string& text) {
    box->setText(filterRatio(text));
    // Reads the box again, so that value is the filtered text and not the raw input.
    takeRatio(box->getText());
}

void SetupEditor::takeRatio(const std::string& text) {
    value = text;
    // Both ends of the range are accepted.
    setOkEnabled(toFloat(value) >= SMALLEST_RATIO && toFloat(value) <= LARGEST_RATIO);
}

// For a ratio, value holds the typed text even on Cancel, so the delegate must go by the result.
bool SetupEditor::mayClose(SetupEditorResult result) {
    return !_delegate || _delegate->SetupEditorEditorClosing(this, result);
}
