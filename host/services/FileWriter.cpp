#include "host/services/FileWriter.h"

#include <QSaveFile>

#include <unistd.h>

namespace host {

FileWriter::FileWriter() = default;

// An uncommitted QSaveFile goes unseen: on Linux it is an unnamed file, which only the commit links into place.
FileWriter::~FileWriter() = default;

void FileWriter::take(int handle, QSaveFile* file) {
    _files[handle].reset(file);
}

void FileWriter::write(int handle, const QByteArray& piece) {
    const auto found = _files.find(handle);
    if (found == _files.end()) // failed before
        return;
    // Each piece is flushed, so that a full disk shows at the piece that meets it.
    QSaveFile& file = *found->second;
    if (file.write(piece) != piece.size() || !file.flush())
        return fail(handle);
    emit wrote(handle, piece.size());
}

void FileWriter::commit(int handle) {
    const auto found = _files.find(handle);
    if (found == _files.end())
        return;
    // The commit waits until the file is on the disk, and only then links it into place. It overlooks a failure of
    // its own last flush.
    if (!found->second->flush() || !found->second->commit())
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
    const QString error = found->second->errorString();
    _files.erase(found);
    emit failed(handle, error);
}

} // namespace host
