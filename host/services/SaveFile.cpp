#include "host/services/SaveFile.h"

#include "engine/base/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

using engine::platform::OlderFile;

/// Whether this file system makes no unnamed files, so that a named one must stand in.
bool hasNoUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

/// Whether this file system can give a file a second name at all.
bool hasNoLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == EXDEV;
}

} // namespace

SaveFile::SaveFile(std::string path) : _path(std::move(path)) {
    const std::size_t slash = _path.rfind('/');
    _folder = slash == std::string::npos ? "./" : _path.substr(0, slash + 1);
}

SaveFile::~SaveFile() {
    if (!_unfinished.empty())
        ::unlink(_unfinished.c_str());
    if (_descriptor >= 0)
        ::close(_descriptor);
    // Only once it is empty, since other saves may be using it.
    if (_usedFolder)
        ::rmdir(unfinishedFolder().c_str());
}

bool SaveFile::open() {
    _descriptor = ::open(_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (_descriptor < 0 && !(hasNoUnnamedFiles(errno) && openNamed()))
        return fail();
    // A file that it replaces keeps its access rights, as far as the file system keeps any.
    struct stat older {};
    if (::lstat(_path.c_str(), &older) == 0 && S_ISREG(older.st_mode))
        ::fchmod(_descriptor, older.st_mode & 07777);
    _older = engine::Files::stampOfName(_path);
    return true;
}

bool SaveFile::write(const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(_descriptor, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return fail();
        bytes += written;
        size -= std::size_t(written);
    }
    return true;
}

bool SaveFile::commit(OlderFile older) {
    if (::fsync(_descriptor) != 0)
        return fail();
    if (!_unfinished.empty())
        return placeNamed(older);
    const std::string written = "/proc/self/fd/" + std::to_string(_descriptor);
    // The system gives a name only where it is free, which it decides as it gives it: a file that has turned up
    // meanwhile is never replaced.
    if (::linkat(AT_FDCWD, written.c_str(), AT_FDCWD, _path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (older == OlderFile::Kept || errno != EEXIST)
        return fail();
    // A name can only be given where it is free, so the file takes one in the sub-folder first, and is then renamed
    // over the older one, which is done at once.
    for (std::string name; !(name = unfinishedName()).empty();) {
        if (::linkat(AT_FDCWD, written.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            _unfinished = name;
            return placeNamed(older);
        }
        if (errno != EEXIST && errno != ENOENT) // The sub-folder may have gone with another save's end.
            return fail();
    }
    return false;
}

QString SaveFile::errorString() const {
    if (_olderChanged)
        return QStringLiteral("another program changed the file of that name meanwhile");
    return QString::fromLocal8Bit(std::strerror(_error));
}

std::string SaveFile::unfinishedFolder() const {
    return _folder + UNFINISHED + "/";
}

std::string SaveFile::unfinishedName() {
    const std::string folder = unfinishedFolder();
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        fail();
        return {};
    }
    _usedFolder = true;
    // The process's number and a count make a name that no other save takes meanwhile, and that one which a kill
    // left behind gives up at once.
    static unsigned count = 0;
    return folder + _path.substr(_folder.size()) + "." + std::to_string(::getpid()) + "." + std::to_string(++count);
}

bool SaveFile::openNamed() {
    for (std::string name; !(name = unfinishedName()).empty();) {
        _descriptor = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (_descriptor >= 0) {
            _unfinished = name;
            return true;
        }
        if (errno != EEXIST && errno != ENOENT)
            return fail();
    }
    return false;
}

bool SaveFile::placeNamed(OlderFile older) {
    const char* from = _unfinished.c_str();
    const char* to = _path.c_str();
    if (older == OlderFile::Replaced) {
        // It replaces the file that was there when it began: one that another program has written or put in its
        // place since is kept. Looked at just before the rename, this leaves the least time that the system allows.
        if (hadOlder() && engine::Files::stampOfName(_path) != _older) {
            _olderChanged = true;
            return false;
        }
        if (::rename(from, to) != 0)
            return fail();
    } else if (::link(from, to) == 0) {
        ::unlink(from);
    } else if (!hasNoLinks(errno)) {
        return fail();
    } else if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) != 0) {
        // Where the system cannot refuse a name that is taken, it is looked at just before it is given.
        struct stat taken {};
        if (errno != EINVAL && errno != ENOSYS)
            return fail();
        if (::lstat(to, &taken) == 0) {
            errno = EEXIST;
            return fail();
        }
        if (::rename(from, to) != 0)
            return fail();
    }
    _unfinished.clear();
    return true;
}

bool SaveFile::fail() {
    _error = errno;
    return false;
}

} // namespace host
