#pragma once

#include "core/context/BTContext.h"
#include "screens/common/Theme.h"

/// The newest phase-rotation result, as a large text and a picture that turns the same way.
class PhasePanel : public engine::Layout {
public:
    static PhasePanel* create(btframework::BTContext* context, engine::Size size) {
        return engine::make<PhasePanel>(context, size);
    }
    bool init(btframework::BTContext* context, engine::Size size);

private:
    void drawContents(engine::Size size);
    void updateData();

    btframework::BTContext* _context = nullptr;
    std::int64_t _lastSeq = -1;
    engine::Ptr<engine::Sprite> _normalSprite;
    engine::Ptr<engine::Sprite> _reverseSprite;
    engine::Ptr<engine::Label> _result;
};

using Contents5810PHASE = PhasePanel;
using Contents5812PHASE = PhasePanel;
