/*
 * Puts pipes, links, a socket and folders where the lock file of a data folder belongs, then
 * checks what host::Folders::claim() makes of them. An empty answer from claim() means success,
 * and anything else is the message for the user. Each entry of the first test gets a fresh state
 * folder, while the second test covers two refusals: a folder with contents, and a copy that
 * already holds the lock.
 */
#include "host/app/Folders.h"

#include "engine/base/Files.h"
#include "tests/rig/ForeignEntries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>

namespace fs = std::filesystem;
using engine::Files;

namespace {

/// The folders of the app's copy that was started with `--data-dir` on a folder of the sandbox.
struct DataDir {
    explicit DataDir(const Sandbox& sandbox) : folder(sandbox.documents() + "/data") {
        EXPECT_TRUE(Files::createDirectory(state));
    }

    // The order matters: state is built from folder and lock from state, and members are
    // initialised as they are declared.
    std::string folder;
    std::string state = folder + "/state";
    std::string lock = state + "/ampello.lock";
};

// Closing the socket leaves its file behind, so the path stays taken by a socket that nobody
// listens on.
void bindSocket(const std::string& path) {
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    close(listener);
}

} // namespace

TEST(Folders, TakeTheirLockPastWhateverIsThereInsteadOfALock) {
    const Sandbox sandbox;
    const DataDir data(sandbox);
    const std::string elsewhere = sandbox.documents() + "/elsewhere";
    ASSERT_TRUE(Files::createDirectory(elsewhere));

    std::unique_ptr<PipeInPlace> pipe;
    const std::pair<const char*, std::function<void()>> entries[] = {
        {"a pipe", [&] { pipe = std::make_unique<PipeInPlace>(data.lock); }},
        {"a pipe where the guard of a stale lock goes",
         [&] {
             leaveStaleLock(data.lock);
             pipe = std::make_unique<PipeInPlace>(data.lock + ".rmlock");
         }},
        {"a link to a pipe",
         [&] {
             pipe = std::make_unique<PipeInPlace>(elsewhere + "/pipe");
             fs::create_symlink(pipe->path(), data.lock);
         }},
        {"a link to nothing", [&] { fs::create_symlink(elsewhere + "/nothing", data.lock); }},
        {"a socket", [&] { bindSocket(data.lock); }},
        {"an empty folder", [&] { fs::create_directory(data.lock); }},
    };
    for (const auto& [entry, put] : entries) {
        SCOPED_TRACE(entry);
        // remove_all() deletes a link itself and not its target, so a pipe that a link leads to is
        // not touched here.
        fs::remove_all(data.state);
        ASSERT_TRUE(Files::createDirectory(data.state));
        put();
        host::Folders folders(QString::fromStdString(data.folder));
        EXPECT_EQ(folders.claim().toStdString(), "");
        // symlink_status() does not follow links, so a link left in place fails here even if it
        // leads to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data.lock)));
        if (pipe) {
            EXPECT_FALSE(pipe->wasWaitedOn());
            // True for the entry whose pipe lies in the elsewhere folder; the other pipes must be
            // gone from their paths after the claim.
            const bool isTheirs = pipe->path().starts_with(elsewhere);
            EXPECT_EQ(Files::isPipeOrDevice(pipe->path()), isTheirs) << "a pipe that a link points to is left alone";
        }
        pipe.reset();
    }
}

TEST(Folders, RefuseAFolderInTheLocksPlaceThatHoldsSomethingAndASecondCopy) {
    const Sandbox sandbox;
    const DataDir data(sandbox);
    Sandbox::writeFile(data.lock + "/inside", "kept");
    host::Folders folders(QString::fromStdString(data.folder));
    EXPECT_EQ(folders.claim().toStdString(), "The folder " + data.state + " cannot be written to.");
    EXPECT_EQ(Sandbox::readFile(data.lock + "/inside"), "kept");

    fs::remove_all(data.lock);
    host::Folders running(QString::fromStdString(data.folder));
    ASSERT_EQ(running.claim().toStdString(), "");
    // The object named running is still alive here and keeps its claim.
    host::Folders second(QString::fromStdString(data.folder));
    EXPECT_EQ(second.claim().toStdString(),
              "Ampello is already running on " + data.state + "; a second copy would empty its working database.");
}
