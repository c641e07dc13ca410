#pragma once

#include "core/context/BTContext.h"
#include "screens/common/Theme.h"

namespace btframework::measuring {

/// The data set's name as the user sees and edits it: without its extension.
std::string shownName(const BTData& data);

/// The strip above the record list: the file button, the menu button, and between them as many actions as fit.
class ControlPanel : public engine::Node {
public:
    /// Its buttons hang from its top edge, and take this times the UI scale.
    static constexpr float HEIGHT = 50;

    bool init(BTContext* context, float width, const engine::TouchListener& onTouch);

    void showBuzzer(bool on);

private:
    void addFileButton(BTData& data, const engine::TouchListener& onTouch);
    void addActions(bool hasBuzzer, const engine::TouchListener& onTouch);
    /// The centre of a slot. They count from the right, where the menu button has slot 0.
    engine::Vec2 slot(int index) const;
};

} // namespace btframework::measuring
