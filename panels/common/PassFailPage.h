#pragma once

#include "measurement/dialogs/PassFailEditor.h"
#include "panels/common/Page.h"

/// Judges the newest reading of each quantity against the user's limits. A tap on a row edits them.
class PassFailPage : public Page, public PassFailEditorDelegate {
public:
    /// Every quantity has limits. `valueInset` is as for `ValueList::addVerdictRow`.
    static PassFailPage* create(const PageSetting& setting, std::vector<Quantity> quantities, float valueInset) {
        return engine::makeNode<PassFailPage>(setting, std::move(quantities), valueInset);
    }
    PassFailPage(const PageSetting& setting, std::vector<Quantity> quantities, float valueInset);

    bool PassFailEditorClosing(const PassFailEditor* editor, PassFailEditorResult result) override;
    std::string PassFailEditorToString(const PassFailEditor* editor, float value) override;

private:
    const Quantity& quantityOf(const Node& rowOrEditor) const;
    void onNewRows(Datasource&, const Selection&) override { updateListViewPassFail(); }
    void updateListViewPassFail();
    void touchButtonCallback(engine::Widget* sender, engine::TouchPhase phase);

    std::vector<Quantity> _quantities;
};
