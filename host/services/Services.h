#pragma once

#include "engine/base/Platform.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QSaveFile;

namespace host {

class DiskQueue;

/// The desktop's side of `NativeInterface`: the documents folder, writing files, and handing things to other programs.
class Services {
public:
    explicit Services(const std::string& documentsFolder);
    ~Services();

private:
    int beginFile(const std::string& path);
    bool appendToFile(int handle, const std::string& piece);
    int settleFile(int handle);
    bool commitFile(int handle);
    void abandonFile(int handle);
    /// Takes the answers of the disk that have come.
    void hearTheDisk();

    struct FileInPieces {
        std::unique_ptr<QSaveFile> file;
        std::int64_t sent = 0;    ///< So many bytes are on their way to the disk.
        std::int64_t settled = 0; ///< So many of them are there.
        int settling = -1;        ///< What `settleFile` last told, once it has been asked.
    };

    engine::platform::Class _methods{"app/ampello/NativeInterface"};
    /// The files that are being written a piece at a time. Those left uncommitted go with this object, unseen.
    std::map<int, FileInPieces> _pendingFiles;
    int _lastHandle = 0;
    /// Asks the disk to make a file safe without waiting for it. Null where the system will not have it: then a commit
    /// waits.
    std::unique_ptr<DiskQueue> _disk;
};

} // namespace host
