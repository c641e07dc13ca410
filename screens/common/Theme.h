#pragma once

#include "core/app/AppLifecycle.h"
#include "core/app/Fonts.h"
#include "core/text/LocalizedString.h"
#include "engine/engine.h"

// The colours, tags and small pieces that all screens share.
namespace btframework {

inline constexpr engine::Color COLOR_MUTED{127, 143, 164};
inline constexpr engine::Color COLOR_DIM{128, 128, 128};

/// Back or close, on every screen.
inline constexpr int TAG_BACK = -100;

/// Sizes are design units, as a rule multiplied by this.
inline float uiScale() {
    return AppLifecycle::getDeviceTypeScale();
}

/// A button that is only its title, in the style of headers and dialogs. An empty size makes it fit the title.
engine::ButtonStyle textButtonStyle(const std::string& title, engine::Size size, int tag,
                                    engine::TouchListener onTouch);

/// A button of the pictures `name`_0.png and, while pressed, `name`_1.png, at the UI scale.
engine::ButtonStyle iconButtonStyle(const std::string& name, int tag, engine::TouchListener onTouch);

/// The same two pictures, stretched to a size and not scaled.
engine::ButtonStyle boxButtonStyle(const std::string& name, engine::Size size, int tag = engine::Node::NO_TAG,
                                   engine::TouchListener onTouch = {});

/// Writes under the picture of a footer button, in the button's own units.
engine::Label* addButtonCaption(engine::Node& button, const std::string& text);

/// The grey title of a column of records, in a box that is yet to be scaled.
engine::Label* createColumnTitle(const std::string& title, engine::Size box);

/// Scales the node to the largest size that fits the box, and gives it back.
engine::Node* scaledToFit(engine::Node* node, engine::Size box);

/// The turning "please wait" picture, 32 units across before scaling.
engine::Sprite* createSpinner(float scale);

} // namespace btframework
