#pragma once

#include "engine/base/Platform.h"

#include <ctime>
#include <string>

namespace btframework {

using engine::platform::FileState;
using engine::platform::OlderFile;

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
    // and whatever happens meanwhile leaves the older file as it was. The platform writes it away from the app's
    // thread, so no call waits for the disk but `awaitFile`. `PendingFile` holds one.

    /// Gives the handle of a file that is to take the place of the one at the path, or 0 when none can be made.
    [[nodiscard]] static int beginFile(const std::string& path, OlderFile older = OlderFile::Replaced);
    /// Hands the piece on to be written, and says whether it could: false once the file has failed, and then the
    /// handle is spent. A piece that cannot be written shows later, as the file's failure.
    [[nodiscard]] static bool appendToFile(int handle, const std::string& piece);
    /// Whether so much of what was handed on still waits to be written that the next piece had better wait a frame.
    [[nodiscard]] static bool isFileBehind(int handle);
    /// Hands the file on to be put in place once it is on the disk, and says whether it could: false once the file has
    /// failed, and then the handle is spent. `settleFile` tells when it is there. No piece may follow.
    [[nodiscard]] static bool commitFile(int handle);
    /// Where the file stands, without waiting. Once it is `Failed` or `Settled`, the handle is spent, and an unknown
    /// one gives `Failed`, as does a platform that cannot tell.
    [[nodiscard]] static FileState settleFile(int handle);
    /// The same once the file is no longer on its way, which may take as long as the disk does.
    [[nodiscard]] static FileState awaitFile(int handle);
    /// Drops the file, unless it has been committed. A spent or unknown handle does no harm.
    static void abandonFile(int handle);
    /// Takes the file from its path at once, so that the path is free, and lets the platform drop what it holds away
    /// from the app's thread: for a long file the system takes a while. True also when there is no such file; false
    /// when the file is still there, or the platform cannot do it.
    [[nodiscard]] static bool discardFile(const std::string& path);
    /// Tells the platform that the file is gone, which it then puts on the disk without the app's waiting.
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
