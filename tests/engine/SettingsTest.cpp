#include "engine/base/Settings.h"

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "tests/rig/ForeignEntries.h"
#include "tests/rig/Sandbox.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

/// Counts how often a file of the folder is opened, by anyone, from now on. Its closes are watched too, since the
/// kernel would fold a run of opens into one.
class OpenCounter {
public:
    explicit OpenCounter(const std::string& folder) : _watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(inotify_add_watch(_watch, folder.c_str(), IN_OPEN | IN_CLOSE), 0) << folder;
    }
    ~OpenCounter() { close(_watch); }
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    int opensOf(const std::string& name) {
        alignas(inotify_event) std::array<char, 64 * 1024> events{};
        for (ssize_t length; (length = read(_watch, events.data(), events.size())) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
                if ((event->mask & IN_OPEN) != 0 && event->len > 0 && name == event->name)
                    ++_opens;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return _opens;
    }

private:
    int _watch;
    int _opens = 0;
};

std::string settingsFile() {
    return Files::getWritablePath() + "settings.ini";
}

} // namespace

TEST(SettingsStore, ReadsItsFileOnceForAnyNumberOfReads) {
    const Sandbox sandbox;
    std::string file = "[General]\n5810BT.passfail.f=\"1,2,1\"\n5810.buzzer=off\n";
    // Large enough that Qt would not keep it between two opens.
    for (int key = 0; key < 1000; ++key)
        file += format("other.key%04d=some value\n", key);
    Sandbox::writeFile(settingsFile(), file);
    OpenCounter counter(Files::getWritablePath());
    for (int read = 0; read < 100; ++read) {
        ASSERT_EQ(Settings::getString("5810BT.passfail.f"), "1,2,1");
        ASSERT_EQ(Settings::getString("5810.buzzer"), "off");
        ASSERT_EQ(Settings::getString("unset"), "");
    }
    EXPECT_LE(counter.opensOf("settings.ini"), 1);
}

TEST(SettingsStore, TakesUpAnEditOfItsFileByAnotherProgram) {
    const Sandbox sandbox;
    ASSERT_TRUE(Settings::setString("5810.buzzer", "off"));
    ASSERT_EQ(Settings::getString("5810.buzzer"), "off");

    // In place, as an editor that keeps the file does, and then by a new file in its place.
    Sandbox::writeFile(settingsFile(), "[General]\n5810.buzzer=on\n");
    EXPECT_EQ(Settings::getString("5810.buzzer"), "on");
    Sandbox::writeFile(settingsFile() + ".new", "[General]\n5812.buzzer=off\n");
    ASSERT_EQ(std::rename((settingsFile() + ".new").c_str(), settingsFile().c_str()), 0);
    EXPECT_EQ(Settings::getString("5810.buzzer"), "");
    EXPECT_EQ(Settings::getString("5812.buzzer"), "off");

    // What we write next keeps what the other program wrote.
    ASSERT_TRUE(Settings::setString("5810.buzzer", "off"));
    const std::string file = Sandbox::readFile(settingsFile());
    EXPECT_NE(file.find("5812.buzzer=off"), std::string::npos) << file;
    EXPECT_NE(file.find("5810.buzzer=off"), std::string::npos) << file;
}

TEST(SettingsStore, TakesUpAnEditThatKeepsTheSizeAndTheTimeOfTheFile) {
    const Sandbox sandbox;
    Sandbox::writeFile(settingsFile(), "[General]\n5810.volume=3\n");
    ASSERT_EQ(Settings::getString("5810.volume"), "3");
    struct stat before {};
    ASSERT_EQ(stat(settingsFile().c_str(), &before), 0);
    const auto withTheOldTimes = [&before](const std::string& file) {
        const std::array<timespec, 2> times{before.st_atim, before.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times.data(), 0), 0) << file;
    };

    // In place, with its time put back, as a tool that keeps times does.
    Sandbox::writeFile(settingsFile(), "[General]\n5810.volume=7\n");
    withTheOldTimes(settingsFile());
    EXPECT_EQ(Settings::getString("5810.volume"), "7");
    // And a copy of the same size and time, renamed into place.
    Sandbox::writeFile(settingsFile() + ".new", "[General]\n5810.volume=9\n");
    withTheOldTimes(settingsFile() + ".new");
    ASSERT_EQ(std::rename((settingsFile() + ".new").c_str(), settingsFile().c_str()), 0);
    EXPECT_EQ(Settings::getString("5810.volume"), "9");

    // A write keeps such an edit, though nothing has read the file since.
    Sandbox::writeFile(settingsFile(), "[General]\n5810.volume=5\n");
    withTheOldTimes(settingsFile());
    ASSERT_TRUE(Settings::setString("5810.buzzer", "off"));
    const std::string file = Sandbox::readFile(settingsFile());
    EXPECT_NE(file.find("5810.volume=5"), std::string::npos) << file;
    EXPECT_EQ(Settings::getString("5810.volume"), "5");
}

TEST(SettingsStore, SavesPastWhateverIsThereInsteadOfALock) {
    const Sandbox sandbox;
    const std::string lock = settingsFile() + ".lock";
    const std::string guard = lock + ".rmlock";
    const auto clear = [&] {
        std::filesystem::remove_all(lock);
        std::filesystem::remove_all(guard);
    };
    {
        PipeInPlace pipe(lock);
        EXPECT_TRUE(Settings::setString("5810.buzzer", "off"));
        EXPECT_FALSE(pipe.wasWaitedOn());
    }
    clear();
    {
        leaveStaleLock(lock);
        PipeInPlace pipe(guard);
        EXPECT_TRUE(Settings::setString("5810.buzzer", "on"));
        EXPECT_FALSE(pipe.wasWaitedOn());
    }
    clear();
    EXPECT_EQ(Settings::getString("5810.buzzer"), "on");

    // A folder that cannot be taken away leaves the value on disk in force.
    Sandbox::writeFile(lock + "/inside", "kept");
    EXPECT_FALSE(Settings::setString("5810.buzzer", "off"));
    EXPECT_TRUE(sandbox.logged("the setting 5810.buzzer could not be saved"));
    EXPECT_EQ(Settings::getString("5810.buzzer"), "on");
}
