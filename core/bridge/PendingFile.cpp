/*
 * Keeps one platform file handle together with the state last told of it, so that the outcome can
 * still be asked for once the handle is spent. Pieces and the commit pass only while the state is
 * `Open`. Answers about the file go through `learn`, which forgets the handle when the file has
 * failed or settled.
 */
#include "core/bridge/PendingFile.h"

#include "core/bridge/NativeInterface.h"

#include <utility>

namespace btframework {

bool PendingFile::begin(const std::string& path, OlderFile older) {
    // There is room for one handle, so a file still held is let go before the next is begun.
    abandon();
    _handle = NativeInterface::beginFile(path, older);
    _state = _handle ? FileState::Open : FileState::Failed;
    return _handle != 0;
}

bool PendingFile::append(const std::string& piece) {
    if (_state != FileState::Open)
        return false;
    if (NativeInterface::appendToFile(_handle, piece))
        return true;
    // A refusal means that the platform has already spent the handle, so it is forgotten here and
    // not abandoned.
    learn(FileState::Failed);
    return false;
}

bool PendingFile::isBehind() const {
    return _state == FileState::Open && NativeInterface::isFileBehind(_handle);
}

bool PendingFile::commit() {
    if (_state != FileState::Open)
        return false;
    learn(NativeInterface::commitFile(_handle) ? FileState::Settling : FileState::Failed);
    return _state == FileState::Settling;
}

FileState PendingFile::commitAndSettle() {
    if (!commit())
        return FileState::Failed;
    return _pace == Pace::InOneCall ? await() : _state;
}

FileState PendingFile::settle() {
    // Without a handle the platform is not asked and the last state is given again, so a settled
    // file stays `Settled`.
    return _handle ? learn(NativeInterface::settleFile(_handle)) : _state;
}

FileState PendingFile::await() {
    return _handle ? learn(NativeInterface::awaitFile(_handle)) : _state;
}

void PendingFile::abandon() {
    if (_handle)
        NativeInterface::abandonFile(std::exchange(_handle, 0));
    if (_state != FileState::Settled)
        _state = FileState::Failed;
}

FileState PendingFile::learn(FileState state) {
    _state = state;
    if (state == FileState::Failed || state == FileState::Settled)
        _handle = 0; // The platform has let the file go.
    return state;
}

} // namespace btframework
