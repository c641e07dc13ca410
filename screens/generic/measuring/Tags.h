#pragma once

// The commands of the generic measuring screen. A button and the menu item that does the same share a tag.
namespace btframework::measuring {

enum Tag {
    TAG_FILE_INFO = -110,
    TAG_FULL_DISPLAY = -111,
    TAG_NORMAL_DISPLAY = -112,
    TAG_MENU = -113,
    TAG_DELETE = -114,
    TAG_ALL = -115,
    TAG_CANCEL = -116,
    TAG_COLUMNS = -120,
    TAG_BUZZER = -130,
    TAG_SHARE = -140,
    TAG_SPREADSHEET = -150,
    TAG_SAVE = -200,
    TAG_AUTO = -201,
};

} // namespace btframework::measuring
