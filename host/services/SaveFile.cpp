#include "host/services/SaveFile.h"

#include "engine/base/Files.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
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

/// A folder itself, and not a link to one, which may lead anywhere, or to nothing.
bool isFolder(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

/// The process's number and a count make a name that no other save takes meanwhile, and that one which a kill left
/// behind gives up at once. Files are opened on the app's thread and named on the writer's.
std::string uniqueName() {
    static std::atomic<unsigned> count = 0;
    return std::to_string(::getpid()) + "." + std::to_string(++count);
}

/// With a trailing slash.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

} // namespace

SaveFile::SaveFile(std::string path) : _path(std::move(path)), _folder(folderOf(_path)) {}

SaveFile::~SaveFile() {
    if (!_unfinished.empty())
        ::unlink(_unfinished.c_str());
    if (_descriptor >= 0)
        ::close(_descriptor);
    // Only once it is empty, since other saves may be using it.
    if (!_unfinishedFolder.empty())
        ::rmdir(_unfinishedFolder.c_str());
}

bool SaveFile::open() {
    _descriptor = ::open(_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (_descriptor < 0 && !hasNoUnnamedFiles(errno))
        return fail();
    if (_descriptor < 0 && !openNamed())
        return false;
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
    // Where no file had the name when the save began, there is none to replace, and one that has turned up since is
    // another program's, which stays.
    const bool replaces = older == OlderFile::Replaced && hadOlder();
    if (!(_unfinished.empty() ? placeUnnamed(replaces) : placeNamed(replaces)))
        return false;
    // Until its folder is on the disk, a power cut can take the new name away, or give the old file back.
    return flushFolderOf(_path) || fail();
}

bool SaveFile::flushFolderOf(const std::string& path) {
    const int descriptor = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return true;
    const bool flushed = ::fsync(descriptor) == 0 || errno == EINVAL || errno == EROFS;
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return flushed;
}

QString SaveFile::errorString() const {
    if (_olderChanged)
        return QStringLiteral("another program changed the file of that name meanwhile");
    return QString::fromLocal8Bit(std::strerror(_error));
}

std::string SaveFile::unfinishedName() {
    return findUnfinishedFolder() ? _unfinishedFolder + uniqueName() : std::string();
}

bool SaveFile::findUnfinishedFolder() {
    if (_ownFolder)
        return true;
    const std::string shared = _folder + UNFINISHED;
    if (::mkdir(shared.c_str(), 0777) == 0 || (errno == EEXIST && isFolder(shared))) {
        _unfinishedFolder = shared + "/";
        return true;
    }
    if (errno != EEXIST)
        return fail();
    // A user's file has the name, or a link, which may lead to nothing: either stays as it is.
    for (int tries = 0; tries < TRIES; ++tries) {
        const std::string own = shared + "." + uniqueName();
        if (::mkdir(own.c_str(), 0700) == 0) {
            _unfinishedFolder = own + "/";
            _ownFolder = true;
            return true;
        }
        if (errno != EEXIST)
            return fail();
    }
    return fail();
}

bool SaveFile::takeUnfinishedName(const std::function<bool(const std::string& name)>& make) {
    for (int tries = 0; tries < TRIES; ++tries) {
        const std::string name = unfinishedName();
        if (name.empty())
            return false;
        if (make(name)) {
            _unfinished = name;
            return true;
        }
        if (errno != EEXIST && errno != ENOENT) // The sub-folder may have gone with another save's end.
            return fail();
    }
    return fail();
}

bool SaveFile::openNamed() {
    return takeUnfinishedName([this](const std::string& name) {
        _descriptor = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        return _descriptor >= 0;
    });
}

bool SaveFile::placeUnnamed(bool replaces) {
    const std::string written = "/proc/self/fd/" + std::to_string(_descriptor);
    // The system gives a name only where it is free, which it decides as it gives it: a file that has turned up
    // meanwhile is never replaced.
    if (::linkat(AT_FDCWD, written.c_str(), AT_FDCWD, _path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (!replaces || errno != EEXIST)
        return fail();
    // A name can only be given where it is free, so the file takes one in the sub-folder first, and is then renamed
    // over the older one, which is done at once.
    const bool named = takeUnfinishedName([&written](const std::string& name) {
        return ::linkat(AT_FDCWD, written.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
    return named && placeNamed(replaces);
}

bool SaveFile::placeNamed(bool replaces) {
    const char* from = _unfinished.c_str();
    const char* to = _path.c_str();
    if (replaces) {
        // It replaces the file that was there when it began: one that another program has written or put in its
        // place since is kept. Looked at just before the rename, this leaves the least time that the system allows.
        if (engine::Files::stampOfName(_path) != _older) {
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
