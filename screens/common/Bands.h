#pragma once

#include "screens/common/Theme.h"

// The bands of every screen: a header, a footer, and the contents between. Add the contents first, so that the
// shadows of the other two fall on them.
namespace btframework {

struct BandColors {
    engine::Color header;
    engine::Color footer;
    engine::Color contents;
};

inline constexpr BandColors TAB_COLORS{{54, 175, 71}, {30, 154, 10}, {239, 243, 246}};
inline constexpr BandColors MEASURING_COLORS{{39, 49, 66}, {247, 152, 28}, {27, 36, 49}};

float footerHeight();

/// Where the bands lie.
struct BandLayout {
    /// The visible area, capped to 16:9.
    static BandLayout ofScreen();

    engine::Rect belowHeader() const { return contents.united(footer); }

    engine::Rect header;
    engine::Rect contents;
    engine::Rect footer;
};

// Each gives the band, for the screen to put its widgets on.
engine::Node* addBand(engine::Node& parent, const engine::Rect& area, engine::Color color);
engine::Node* addHeaderBand(engine::Node& parent, const engine::Rect& area, engine::Color color);
engine::Node* addFooterBand(engine::Node& parent, const engine::Rect& area, engine::Color color);

// What headers hold. Everything in a header stands on one line, whatever the header's height.

float headerLine();
/// A button of the pictures `name`_0.png and `name`_1.png at the left, tagged `TAG_BACK`.
engine::Button* addHeaderIcon(engine::Node& header, const std::string& name, engine::TouchListener onTouch);
/// The back arrow with the text of that key beside it, both tagged `TAG_BACK`.
void addBackButtons(engine::Node& header, const char* textKey, const engine::TouchListener& onTouch);
/// A text button at the header's `Anchor::Left` or `Anchor::Right`.
void addHeaderButton(engine::Node& header, engine::Vec2 side, const char* textKey, int tag,
                     engine::TouchListener onTouch);
/// The grey title in the middle of a dark header. It stands between two blanks: see `padded`.
engine::Label* addHeaderTitle(engine::Node& header, const std::string& title);
std::string padded(const std::string& title);

} // namespace btframework
