#pragma once

#include <optional>
#include <string>

namespace btframework {

/// A file that is written through the platform a piece at a time. It takes the place of any older file of its name only
/// once it is committed; dropped before that, or after a failure, it leaves the older one as it was.
class PendingFile {
public:
    PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() { abandon(); }

    /// False when no file can be made there.
    [[nodiscard]] bool begin(const std::string& path);
    /// False when the piece could not be written, and after any earlier failure.
    [[nodiscard]] bool append(const std::string& piece);
    /// Sends what has been written on its way to the disk, without waiting: nothing while it is on its way, then
    /// whether it got there. A commit after that has nothing to wait for.
    [[nodiscard]] std::optional<bool> settle();
    /// False when the file could not be put in place, and then nothing has changed.
    [[nodiscard]] bool commit();
    void abandon();

private:
    int _handle = 0; ///< 0 for none.
};

} // namespace btframework
