#pragma once

#include <map>
#include <string>

namespace engine {
enum class Language;
}

namespace btframework {

/// The texts that the user reads, looked up by key in the table of the system language.
class LocalizedString {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    /// Loads the table, unless it is already loaded for the system language.
    static void init();
    /// The text is valid until the language changes, so copy it. A missing key without a default is logged, and
    /// stands for itself.
    static const char* getString(const char* key, const char* defaultText = nullptr);

    /// The resource that holds the texts of the language.
    static std::string fileFor(engine::Language language);
    /// Reads the contents of a strings file: lines of `"key" = "value";` and comments.
    static Table parse(const std::string& contents);
};

} // namespace btframework

/// Short for `LocalizedString::getString`, as a copy.
inline std::string localized(const char* key) {
    return btframework::LocalizedString::getString(key);
}
