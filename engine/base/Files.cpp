#include "engine/base/Files.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string writablePath;
fs::path resourceRoot;
std::vector<std::string> searchPaths;

std::int64_t nanoseconds(const timespec& time) {
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileStamp stampFrom(const struct stat& status) {
    return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::int64_t(status.st_size),
            nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

} // namespace

const std::string& Files::getWritablePath() {
    return writablePath;
}

void Files::setWritablePath(const std::string& folder) {
    writablePath = fs::path(folder) / "";
}

void Files::setResourceRoot(const std::string& folder) {
    resourceRoot = folder;
}

void Files::setSearchPaths(std::vector<std::string> folders) {
    searchPaths = std::move(folders);
}

std::string Files::findResource(const std::string& name) {
    for (const std::string& folder : searchPaths) {
        if (exists(resourceRoot / folder / name))
            return resourceRoot / folder / name;
    }
    if (exists(resourceRoot / name))
        return resourceRoot / name;
    logMissingResource(name);
    return {};
}

OpenFile Files::openForReading(const std::string& path) {
    // Without O_NONBLOCK, opening a pipe waits until something opens it to write.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status {};
    const int flags = fcntl(descriptor, F_GETFL);
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    OpenFile file(fdopen(descriptor, "rb"));
    if (!file)
        ::close(descriptor);
    return file;
}

std::optional<std::string> Files::read(const std::string& path) {
    const OpenFile file = openForReading(path);
    const std::int64_t size = file ? stampOf(file.get()).size : -1;
    if (size < 0)
        return std::nullopt;
    std::string bytes(size, '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return std::nullopt;
    return bytes;
}

FileStamp Files::stampOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? stampFrom(status) : FileStamp{};
}

FileStamp Files::stampOfName(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? stampFrom(status) : FileStamp{};
}

FileStamp Files::stampOf(std::FILE* file) {
    struct stat status {};
    return file && fstat(fileno(file), &status) == 0 ? stampFrom(status) : FileStamp{};
}

std::int64_t Files::getSize(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

bool Files::exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool Files::holdsAFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return fs::exists(status) && !fs::is_directory(status);
}

bool Files::isPipeOrDevice(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 &&
           (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode));
}

bool Files::removeFile(const std::string& path) {
    std::error_code error;
    return fs::remove(path, error);
}

Removal Files::removeFileAsStamped(const std::string& path, const FileStamp& stamp) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? Removal::Removed : Removal::Failed;
    if (stampFrom(status) != stamp)
        return Removal::Kept;
    // There is no unlink that compares first, so this is the least time that the system allows.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? Removal::Removed : Removal::Failed;
}

bool Files::clearLockNames(const std::string& lock) {
    const auto clear = [](const std::string& path) {
        struct stat entry {};
        if (lstat(path.c_str(), &entry) != 0)
            return errno == ENOENT;
        std::error_code error;
        return S_ISREG(entry.st_mode) || fs::remove(path, error) || !error;
    };
    return clear(lock) && clear(lock + ".rmlock");
}

bool Files::createDirectory(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return fs::is_directory(folder, error);
}

std::vector<std::string> Files::list(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code unknownType;
        paths.push_back(entry->is_directory(unknownType) ? entry->path() / "" : entry->path());
    }
    std::ranges::sort(paths);
    return paths;
}

} // namespace engine
