#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Files, folders and the lookup of the app's resources. Nothing here throws.
class Files {
public:
    /// The folder for the app's own working files, with a trailing slash.
    static const std::string& getWritablePath();
    static void setWritablePath(const std::string& folder);

    static void setResourceRoot(const std::string& folder);
    /// Sub-folders of the resource root that are searched, in order, before the root itself.
    static void setSearchPaths(std::vector<std::string> folders);
    /// Where the resource of that name lies. Empty, and logged, when there is none.
    static std::string findResource(const std::string& name);

    /// Every byte of a regular file; nothing when it cannot be read to its end.
    static std::optional<std::string> read(const std::string& path);
    /// In bytes; -1 when there is no such file.
    static std::int64_t getSize(const std::string& path);
    static bool exists(const std::string& path);
    static bool removeFile(const std::string& path);

    /// Creates the folder and its missing parents. True when it exists afterwards.
    static bool createDirectory(const std::string& folder);
    /// The full path of each entry, sorted by name. A folder's path ends with a slash.
    static std::vector<std::string> list(const std::string& folder);
};

} // namespace engine
