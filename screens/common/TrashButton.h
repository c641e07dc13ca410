#pragma once

#include "screens/common/Theme.h"

namespace btframework {

/// The button at the right of a deletion footer, with a badge that counts what is selected.
class TrashButton : public engine::Button {
public:
    /// Its pictures are `name`_0.png, `name`_1.png and, while nothing is selected, `name`_2.png.
    static TrashButton* addTo(engine::Node& footer, const std::string& name, int tag, engine::TouchListener onTouch);
    explicit TrashButton(const engine::ButtonStyle& style);

    void updateBadge(size_t selected);

private:
    engine::Ptr<engine::Label> _text;
    engine::Ptr<engine::Sprite> _badge;
    engine::Ptr<engine::Label> _count;
};

} // namespace btframework
