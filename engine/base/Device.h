#pragma once

#include <string_view>

namespace engine {

enum class Language { English, Japanese, Indonesian, Other };

/// What the host knows about the machine the app runs on.
class Device {
public:
    static Language getLanguage() { return _language; }
    /// Takes a two-letter language code.
    static void setLanguageCode(std::string_view code);

    static int getDPI() { return _dpi; }
    static void setDPI(int dpi) { _dpi = dpi; }

private:
    static inline Language _language = Language::English;
    static inline int _dpi = 160;
};

} // namespace engine
