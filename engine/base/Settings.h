#pragma once

#include <string>

namespace engine {

/// The key-value settings store. A value is on disk when `setString` returns.
class Settings {
public:
    static void setFile(const std::string& path);

    /// Empty when the key is not set.
    static std::string getString(const std::string& key);
    static void setString(const std::string& key, const std::string& value);
};

} // namespace engine
