#pragma once

#include <ctime>
#include <string>

namespace btframework {

/// The platform's services. An operation that the platform lacks does nothing, and gives false or an empty text.
class NativeInterface {
public:
    /// Whether the documents folder may be used yet.
    static bool isReady();
    /// An absolute path without a trailing slash.
    static std::string getDocumentDirectory();

    /// Creates or replaces the file, whole or not at all, and says whether it did.
    [[nodiscard]] static bool writeToFile(const std::string& text, const std::string& path);

    // The same for a file that is written a piece at a time. Until it is committed, nothing of it is seen at the path,
    // and whatever happens meanwhile leaves the older file as it was. `PendingFile` holds one.

    /// Gives the handle of a file that is to take the place of the one at the path, or 0 when none can be made.
    [[nodiscard]] static int beginFile(const std::string& path);
    /// False when the piece could not be written. The file is then dropped, and the handle is spent.
    [[nodiscard]] static bool appendToFile(int handle, const std::string& piece);
    /// What `settleFile` tells.
    enum Settling { SETTLING_FAILED, SETTLING, SETTLED };
    /// Sends what has been written on its way to the disk, without waiting for it, so that the commit finds it there:
    /// ask again while it gives `SETTLING`. After a failure the file is dropped, and the handle is spent. A platform
    /// that cannot tell gives `SETTLED`, and its commit waits instead.
    [[nodiscard]] static int settleFile(int handle);
    /// Puts the file in place, and says whether it did. The handle is spent either way.
    [[nodiscard]] static bool commitFile(int handle);
    /// Drops the file. A spent or unknown handle does no harm.
    static void abandonFile(int handle);
    /// Tells the platform that the file is gone.
    static void syncFile(const std::string& path);
    /// Sets the fields of `time` that the platform can tell of the file's last change, in local time.
    static void getTimestamp(const std::string& path, std::tm* time);

    static std::string sjis2utf8(const char* bytes, int length);

    static void lockRotation();
    static void unlockRotation();
    static std::string getCurrentLocation();
    static std::string getLocationName(const std::string& text);

    /// Takes latitude and longitude, joined by a comma.
    static bool openMapApp(const std::string& location);
    static void openOtherApps(const std::string& path);
    static void openExcel(const std::string& path);
    static bool canExcel();
};

} // namespace btframework
