#include "engine/base/Files.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string writablePath;
fs::path resourceRoot;
std::vector<std::string> searchPaths;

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

std::optional<std::string> Files::read(const std::string& path) {
    const std::int64_t size = getSize(path);
    if (size < 0)
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), size))
        return std::nullopt;
    return bytes;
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

bool Files::removeFile(const std::string& path) {
    std::error_code error;
    return fs::remove(path, error);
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
