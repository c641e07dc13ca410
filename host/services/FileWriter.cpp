#include "host/services/FileWriter.h"

#include <unistd.h>

namespace host {

using engine::platform::OlderFile;

FileWriter::FileWriter() = default;

// An uncommitted file goes unseen, and is dropped with its writer.
FileWriter::~FileWriter() = default;

void FileWriter::take(int handle, std::unique_ptr<SaveFile> file, OlderFile older) {
    _files[handle] = {std::move(file), older};
}

void FileWriter::write(int handle, const QByteArray& piece) {
    const auto found = _files.find(handle);
    if (found == _files.end()) // failed before
        return;
    // Each piece goes to the system at once, so that a full disk shows at the piece that meets it.
    if (!found->second.file->write(piece.constData(), std::size_t(piece.size())))
        return fail(handle);
    emit wrote(handle, piece.size());
}

void FileWriter::commit(int handle) {
    const auto found = _files.find(handle);
    if (found == _files.end())
        return;
    // The commit waits until the file is on the disk, and only then puts it in place.
    if (!found->second.file->commit(found->second.older))
        return fail(handle);
    _files.erase(found);
    emit settled(handle);
}

void FileWriter::drop(int handle) {
    _files.erase(handle);
}

void FileWriter::discard(int descriptor) {
    // The file has no name, and was only read: nothing is lost, whatever the close says.
    ::close(descriptor);
}

void FileWriter::fail(int handle) {
    const auto found = _files.find(handle);
    const QString told = found->second.file->errorString();
    _files.erase(found);
    emit failed(handle, told);
}

} // namespace host
