#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What tells one state of a file from another without reading it: a file that another program puts in its place,
/// by a rename or a copy, is another file or has another size or time of change, which every write sets anew.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;    ///< -1 for a file that cannot be looked at.
    std::int64_t modified = 0; ///< In nanoseconds since 1970, as the file system keeps it.
    std::int64_t changed = 0;  ///< Of the file's contents or of its entry, in nanoseconds since 1970.

    bool operator==(const FileStamp&) const = default;
};

/// What became of a file that was to be removed.
enum class Removal {
    Removed, ///< It is gone, or was already.
    Kept,    ///< The name holds another file, or the file has been written since it was looked at.
    Failed,
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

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

    /// A regular file, opened for reading. Anything else (a pipe, a device, a folder) is not opened, and is told from a
    /// file on the opened descriptor, so that nothing waits for a writer and nothing put in place meanwhile slips in.
    static OpenFile openForReading(const std::string& path);
    /// Every byte of a regular file; nothing when it cannot be read to its end.
    static std::optional<std::string> read(const std::string& path);
    /// Of the file that the path names now; a default stamp when there is none.
    static FileStamp stampOf(const std::string& path);
    /// Of the entry of that name itself: of a link, rather than of the file that it points to.
    static FileStamp stampOfName(const std::string& path);
    /// Of the file that was opened, whatever name it has now.
    static FileStamp stampOf(std::FILE* file);
    /// In bytes; -1 when there is no such file.
    static std::int64_t getSize(const std::string& path);
    static bool exists(const std::string& path);
    /// Whether anything but a folder has the name: a link of it counts, even one to nothing.
    static bool holdsAFile(const std::string& path);
    static bool removeFile(const std::string& path);
    /// Removes the file that the path names only while it is the one of the stamp, looked at just before it is
    /// unlinked: whatever another program has put in its place or written over it stays. Never removes a folder.
    static Removal removeFileAsStamped(const std::string& path, const FileStamp& stamp);
    /// Whether the path leads to a pipe or a device, either of which an open may wait on.
    static bool isPipeOrDevice(const std::string& path);
    /// Readies the names that a lock file of that path is read at, before it is taken: its own, and the one that guards
    /// the removal of a stale lock. A lock is a regular file, and whatever else is there (a pipe, which would be waited
    /// on, a device, a socket, a link whatever it points to, an empty folder) is taken away unopened. False when
    /// something stays.
    static bool clearLockNames(const std::string& lock);

    /// Creates the folder and its missing parents. True when it exists afterwards.
    static bool createDirectory(const std::string& folder);
    /// The full path of each entry, sorted by name. A folder's path ends with a slash.
    static std::vector<std::string> list(const std::string& folder);
};

} // namespace engine
