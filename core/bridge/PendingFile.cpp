#include "core/bridge/PendingFile.h"

#include "core/bridge/NativeInterface.h"

#include <utility>

namespace btframework {

bool PendingFile::begin(const std::string& path) {
    abandon();
    _handle = NativeInterface::beginFile(path);
    return _handle != 0;
}

bool PendingFile::append(const std::string& piece) {
    if (_handle && NativeInterface::appendToFile(_handle, piece))
        return true;
    _handle = 0; // The platform has dropped the file.
    return false;
}

std::optional<bool> PendingFile::settle() {
    if (!_handle)
        return false;
    switch (NativeInterface::settleFile(_handle)) {
    case NativeInterface::SETTLING:
        return std::nullopt;
    case NativeInterface::SETTLED:
        return true;
    default:
        _handle = 0; // The platform has dropped the file.
        return false;
    }
}

bool PendingFile::commit() {
    return _handle && NativeInterface::commitFile(std::exchange(_handle, 0));
}

void PendingFile::abandon() {
    if (_handle)
        NativeInterface::abandonFile(std::exchange(_handle, 0));
}

} // namespace btframework
