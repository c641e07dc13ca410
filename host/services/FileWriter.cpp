#include "host/services/FileWriter.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace host {
namespace {

using engine::platform::OlderFile;

/// Whether this file system can give a file a second name at all.
bool hasNoLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == EXDEV;
}

/// Gives the written file its name only where that name is free, which the system decides as it gives it, so that a
/// file that has turned up meanwhile is never replaced. The file keeps the name, and the save file lets go of its own.
QString linkWhereFree(QSaveFile& file) {
    if (::fsync(file.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const std::string written = "/proc/self/fd/" + std::to_string(file.handle());
    const QByteArray name = QFile::encodeName(file.fileName());
    if (::linkat(AT_FDCWD, written.c_str(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
        file.cancelWriting();
        return {};
    }
    const int error = errno;
    if (!hasNoLinks(error))
        return QString::fromLocal8Bit(std::strerror(error));
    // Without links, the name is looked at just before it is given.
    if (QFile::exists(file.fileName()))
        return QString::fromLocal8Bit(std::strerror(EEXIST));
    return file.commit() ? QString() : file.errorString();
}

} // namespace

FileWriter::FileWriter() = default;

// An uncommitted QSaveFile goes unseen: on Linux it is an unnamed file, which only the commit links into place.
FileWriter::~FileWriter() = default;

void FileWriter::take(int handle, QSaveFile* file, OlderFile older) {
    _files[handle] = {std::unique_ptr<QSaveFile>(file), older};
}

void FileWriter::write(int handle, const QByteArray& piece) {
    const auto found = _files.find(handle);
    if (found == _files.end()) // failed before
        return;
    // Each piece is flushed, so that a full disk shows at the piece that meets it.
    QSaveFile& file = *found->second.file;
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
    QSaveFile& file = *found->second.file;
    if (!file.flush())
        return fail(handle);
    if (found->second.older == OlderFile::Kept) {
        if (const QString error = linkWhereFree(file); !error.isEmpty())
            return fail(handle, error);
    } else if (!file.commit()) {
        return fail(handle);
    }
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

void FileWriter::fail(int handle, const QString& error) {
    const auto found = _files.find(handle);
    const QString told = error.isEmpty() ? found->second.file->errorString() : error;
    _files.erase(found);
    emit failed(handle, told);
}

} // namespace host
