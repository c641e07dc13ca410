#pragma once

#include "core/context/BTContext.h"
#include "screens/common/Theme.h"

namespace btframework::measuring {

/// The frame around the model's live display, with the button that gives it the whole screen or takes that back.
class DisplayArea : public engine::Node {
public:
    /// A display chooses the colour of its frame by its tag.
    enum FrameTag { TAG_WHITE = 16, TAG_PINK = 32, TAG_GREEN = 48 };

    bool init(BTContext* context, engine::Size size, const engine::TouchListener& onTouch);

    /// Asks the model for a new display, in place of the one on show.
    void drawDisplay(float elapsed);

private:
    BTContext* _context = nullptr;
    engine::Ptr<engine::Sprite> _frame;
};

} // namespace btframework::measuring
