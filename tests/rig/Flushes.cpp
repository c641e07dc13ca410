/*
 * Takes the place of the C library's `fsync` and, while a `Flushes` object lives, records the
 * folders flushed and their contents. Both sides share `taken`, null while nobody records, under
 * `guard`, since flushes may come from several threads. One object lives at a time, as the
 * constructor replaces `taken`.
 */
#include "tests/rig/Flushes.h"

#include "engine/base/Files.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

std::mutex guard;
std::vector<Flushes::OfFolder>* taken = nullptr;
std::thread::id appsThread;

std::string nameOfDescriptor(int descriptor) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
    // `readlink` writes no closing zero, so its length bounds the string. A failure gives an empty
    // one.
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

} // namespace

// Every flush of the process comes here first, the app's and its libraries' alike, and then goes to the system.
extern "C" int fsync(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        // Not recursive: nothing called under this lock may flush a folder itself.
        const std::lock_guard lock(guard);
        if (taken) {
            Flushes::OfFolder flush{nameOfDescriptor(descriptor) + "/", {}, std::this_thread::get_id() == appsThread};
            for (const std::string& entry : engine::Files::list(flush.folder))
                flush.names.push_back(entry.substr(flush.folder.size()));
            taken->push_back(std::move(flush));
        }
    }
    // The raw system call, since `fsync` by name would land here again.
    return int(::syscall(SYS_fsync, descriptor));
}

Flushes::Flushes() {
    const std::lock_guard lock(guard);
    appsThread = std::this_thread::get_id();
    taken = new std::vector<OfFolder>;
}

Flushes::~Flushes() {
    const std::lock_guard lock(guard);
    delete std::exchange(taken, nullptr);
}

std::vector<Flushes::OfFolder> Flushes::take(const std::string& folder) {
    const std::lock_guard lock(guard);
    std::vector<OfFolder> flushes;
    for (OfFolder& flush : *taken) {
        // The match is exact, trailing slash included. Flushes of other folders are forgotten
        // below as well.
        if (flush.folder == folder)
            flushes.push_back(std::move(flush));
    }
    taken->clear();
    return flushes;
}
