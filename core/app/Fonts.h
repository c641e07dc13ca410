#pragma once

/// Headers, footers, titles and buttons.
inline constexpr const char* FONT_MEDIUM = "fonts/mplus-1c-medium.ttf";
/// List rows, values, edit boxes and menu items.
inline constexpr const char* FONT_REGULAR = "fonts/mplus-1c-regular.ttf";
