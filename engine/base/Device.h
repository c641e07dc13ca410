#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// The languages that the app has texts for, then `Other`, which stands for every other language. A new language goes
/// before `Other`, with its row in `LANGUAGES`.
enum class Language { English, Japanese, Indonesian, Other };

/// A language that the app has texts for, and the codes by which the system names it.
struct LanguageRow {
    Language language;
    /// Also names the language's texts.
    std::string_view code;
    /// An older code that some systems still report, if there is one.
    std::string_view olderCode = {};
};

/// A row for each language before `Other`, in their order. English comes first, since every other language reads it.
inline constexpr LanguageRow LANGUAGES[] = {
    {Language::English, "en"},
    {Language::Japanese, "ja"},
    {Language::Indonesian, "id", "in"},
};

/// The code that names the texts that the language reads: its own, or English's for `Other`.
constexpr std::string_view textsCodeOf(Language language) {
    return LANGUAGES[language == Language::Other ? 0 : size_t(language)].code;
}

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
