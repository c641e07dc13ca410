#pragma once

// What another program, or a copy of the app that was killed, may leave at a name where the app keeps a file.

#include "tests/rig/Sandbox.h"

#include <QString>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

/// A pipe in the place of a file, as another program may leave one. Should anything open it and wait for its other
/// end, the pipe lets it go after a while by opening that end, and notes that, so that a test of something that must
/// not wait fails where it would hang. Nothing that only looks at the pipe, or takes it away, meets that end.
class PipeInPlace {
public:
    explicit PipeInPlace(std::string path, mode_t mode = 0600) : _path(std::move(path)) {
        struct stat status {};
        EXPECT_EQ(mkfifo(_path.c_str(), mode), 0) << _path;
        EXPECT_EQ(lstat(_path.c_str(), &status), 0) << _path;
        _inode = status.st_ino;
        _watch = std::thread([this] { watch(); });
    }
    ~PipeInPlace() { stop(); }
    PipeInPlace(const PipeInPlace&) = delete;
    PipeInPlace& operator=(const PipeInPlace&) = delete;

    const std::string& path() const { return _path; }

    /// Whether anything waited on it so far. Its watch ends.
    bool wasWaitedOn() {
        stop();
        return _waitedOn;
    }

private:
    void stop() {
        _done = true;
        if (_watch.joinable())
            _watch.join();
    }

    void watch() {
        using namespace std::chrono;
        const steady_clock::time_point patientUntil = steady_clock::now() + seconds(10);
        while (!_done) {
            std::this_thread::sleep_for(milliseconds(100));
            if (steady_clock::now() < patientUntil)
                continue;
            // Without a reader, this fails at once. Whatever else took the name is not the pipe.
            if (const int end = ::open(_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); end >= 0) {
                _waitedOn = _waitedOn || isThePipe(end);
                ::close(end);
            }
            // This never waits, and lets a writer go; a writer that came closes its end soon after, or writes.
            if (const int end = ::open(_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); end >= 0) {
                pollfd writer{.fd = end, .events = POLLIN, .revents = 0};
                _waitedOn = _waitedOn || (isThePipe(end) && poll(&writer, 1, 100) > 0);
                ::close(end);
            }
        }
    }

    bool isThePipe(int descriptor) const {
        struct stat status {};
        return fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode) && status.st_ino == _inode;
    }

    std::string _path;
    ino_t _inode = 0;
    std::atomic<bool> _done = false;
    std::atomic<bool> _waitedOn = false;
    std::thread _watch;
};

/// A lock as a copy of the app leaves it when it is killed: of a process that is gone, on this machine.
inline void leaveStaleLock(const std::string& path) {
    Sandbox::writeFile(path, "2147483647\nampello\n" + QSysInfo::machineHostName().toStdString() + "\n");
}
