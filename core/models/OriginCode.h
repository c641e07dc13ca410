#pragma once

namespace btframework {

/// The screen that a measuring or viewing scene returns to. Origin codes travel as plain ints, since those of the tabs
/// are also the tags of the tab bar's buttons.
enum OriginCode {
    ORIGIN_DEVICE_PICKER = 0,
    ORIGIN_RECENT_DATA = -1,
    ORIGIN_STORED_DATA = -2,
    ORIGIN_NEW_MEASUREMENT = -3,
};

} // namespace btframework
