#pragma once

#include "screens/common/Theme.h"

namespace btframework::measuring {

/// What the footer holds: a Save button as large as itself, and on that the Auto check box.
class SaveBar : public engine::Node {
public:
    bool init(engine::Size size, bool autoChecked, const engine::TouchListener& onTouch);

    void showAuto(bool checked);

private:
    void addSaveButton(const engine::TouchListener& onTouch);
};

} // namespace btframework::measuring
