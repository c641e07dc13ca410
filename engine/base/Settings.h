#pragma once

#include <string>

namespace engine {

/// The key-value settings store. Its file is read once, and again only when it has changed on disk, as when the user
/// has edited it. A value is on disk when `setString` returns true; when it could not be written, the key keeps the
/// value that is on disk, so that what is read is what is in force.
class Settings {
public:
    static void setFile(const std::string& path);

    /// Empty when the key is not set.
    static std::string getString(const std::string& key);
    static bool setString(const std::string& key, const std::string& value);
};

} // namespace engine
