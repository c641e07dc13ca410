#pragma once

#include "engine/base/Platform.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QSaveFile;

namespace host {

/// The desktop's side of `NativeInterface`: the documents folder, writing files, and handing things to other programs.
class Services {
public:
    explicit Services(const std::string& documentsFolder);
    ~Services();

private:
    int beginFile(const std::string& path);
    bool appendToFile(int handle, const std::string& piece);
    bool commitFile(int handle);
    void abandonFile(int handle);

    struct FileInPieces {
        std::unique_ptr<QSaveFile> file;
        std::int64_t sent = 0;    ///< So many bytes are on their way to the disk.
        std::int64_t settled = 0; ///< So many of them are there.
    };

    engine::platform::Class _methods{"app/ampello/NativeInterface"};
    /// The files that are being written a piece at a time. Those left uncommitted go with this object, unseen.
    std::map<int, FileInPieces> _pendingFiles;
    int _lastHandle = 0;
};

} // namespace host
