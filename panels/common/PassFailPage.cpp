/*
 * Lists each quantity with a verdict against its limits, and opens an editor when a row is tapped.
 * Row tags link everything: they lead from a row or its editor to the quantity, and so to its
 * limits.
 */
#include "panels/common/PassFailPage.h"

#include "screens/dialogs/MessageBox.h"

using namespace btframework;
using namespace engine;

PassFailPage::PassFailPage(const PageSetting& setting, std::vector<Quantity> quantities, float valueInset)
    : Page(setting), _quantities(std::move(quantities)) {
    ValueList& list = createListView(getBounds(), std::bind_front(&PassFailPage::touchButtonCallback, this));
    for (const Row& row : presentRows(_quantities))
        list.addVerdictRow(row.front(), valueInset);
}

const Quantity& PassFailPage::quantityOf(const Node& rowOrEditor) const {
    // Tags count up from TAG_FIRST_ROW in the order of _quantities, so TAG_FIRST_ROW + 2 is the
    // third quantity.
    return _quantities[rowOrEditor.getTag() - TAG_FIRST_ROW];
}

void PassFailPage::updateListViewPassFail() {
    // Without a reading there is nothing to judge.
    if (!newest())
        return;
    for (size_t row = 0; row < _quantities.size(); ++row) {
        const Quantity& quantity = _quantities[row];
        listView().setVerdict(row, PassFailValues::get(*quantity.limits).passes(quantity.group(*newest()).inst));
    }
}

void PassFailPage::touchButtonCallback(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended)
        return;
    const LimitSetting& setting = *quantityOf(*sender).limits;
    const Limits limits = PassFailValues::get(setting);
    const auto text = [&](const char* part) {
        return localized(format("5810bt.pass_fail.%s.%s", setting.name, part).c_str());
    };
    addChild(make<PassFailEditor>(text("is"), limits.lower, text("range"), limits.upper, limits.passInside,
                                  sender->getTag(), this));
}

/// Like a reading, but with more decimals where that would round the limit: OK stores what the box says.
std::string PassFailPage::PassFailEditorToString(const PassFailEditor* editor, float value) {
    std::string text = quantityOf(*editor).format.numberOf(value);
    // If the reading's format rounds 12.75, this tries 12.8, then stops at 12.75, which reads back
    // as the same value. Without a match, the text with the most decimals stays.
    for (int decimals = 1; decimals <= PassFailValues::DECIMALS && toFloat(text) != value; ++decimals)
        text = format("%.*f", decimals, value);
    return text;
}

/// Limits that cannot be stored do not judge: the editor stays open under the message, to try again or cancel.
bool PassFailPage::PassFailEditorClosing(const PassFailEditor* editor, PassFailEditorResult result) {
    if (result != RESULT_OK)
        return true;
    if (!PassFailValues::set(*quantityOf(*editor).limits, {editor->lower, editor->upper, editor->passInside})) {
        addChild(MessageBox::createError("err.setting"));
        return false;
    }
    // Judges the reading on show by the new limits at once, not only when the next one comes.
    updateListViewPassFail();
    return true;
}
