/*
 * Puts the engine's clock, log, language, paths and settings under a test's control, and makes the
 * disk fail on demand. The constructor builds the state first, then points the engine's hooks at
 * it; the destructor takes the clock and the log away again while the state still lives. Those
 * hooks belong to the process, so a second sandbox alive at the same time would take them over.
 * The disk helpers act on the whole process too: the size limit is lifted again, the system call
 * filter stays.
 */
#include "tests/rig/Sandbox.h"

#include "engine/base/Device.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Settings.h"
#include "host/services/Services.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace std::chrono;

namespace {

constexpr size_t LOG_LINES_KEPT = 2000;

/// Qt's application object, off-screen, for as long as the sandbox lives. A test that has made its own keeps that.
std::unique_ptr<QApplication> startQt(const QString& runtimeFolder) {
    // QApplication refers to the count and the arguments for as long as it lives, so they must
    // outlast this call.
    static int count = 1;
    static char program[] = "ampello";
    static char* arguments[] = {program, nullptr};
    if (QCoreApplication::instance())
        return nullptr;
    // The constructor of QApplication picks the platform plugin, so the variables must be set
    // before it runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", runtimeFolder.toLocal8Bit());
    return std::make_unique<QApplication>(count, arguments);
}

void limitFileSize(rlim_t size) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Changes the soft limit alone, as an unprivileged process could not raise a lowered hard
    // limit again. RLIM_INFINITY thus ends up as the hard limit.
    limit.rlim_cur = std::min(size, limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

/// Fontconfig keeps what it learns in looking for a fallback font, behind pointers that the leak checker cannot follow.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so";
}

// Members are built in this order and destroyed in reverse: the folder comes first because Qt and
// the documents take its path, and the services end before the application.
struct Sandbox::State {
    explicit State(const std::string& given) : documents(given.empty() ? folder.path().toStdString() : given) {}

    QTemporaryDir folder;
    std::unique_ptr<QApplication> application = startQt(folder.path());
    std::string documents;
    host::Services services{documents};
    engine::Clock::Time now = sys_days(2024y / March / 7) + 9h + 5min + 3s;
    std::deque<std::string> log;
};

Sandbox::Sandbox(const std::string& folder) : _state(std::make_unique<State>(folder)) {
    setenv("TZ", "UTC", 1);
    tzset();
    engine::Clock::setSource([this] { return _state->now; });
    engine::Device::setLanguageCode("en");
    engine::Files::setResourceRoot(AMPELLO_RESOURCE_DIR);
    engine::Files::setWritablePath(documents() + "/state");
    engine::Files::createDirectory(engine::Files::getWritablePath());
    engine::Settings::setFile(engine::Files::getWritablePath() + "settings.ini");

    engine::setLogSink([this, echo = std::getenv("AMPELLO_VERBOSE")](engine::LogLevel level, const std::string& line) {
        EXPECT_NE(level, engine::LogLevel::MissingResource) << line;
        if (echo)
            engine::printLogLine(level, line);
        _state->log.push_back(line);
        if (_state->log.size() > LOG_LINES_KEPT)
            _state->log.pop_front();
    });
}

Sandbox::~Sandbox() {
    // Objects awaiting release go while the clock and the log still work. Both hooks hold this
    // object's address, so they must be gone before _state is.
    engine::drainAutoreleasePool();
    engine::setLogSink({});
    engine::Clock::setSource({});
}

const std::string& Sandbox::documents() const {
    return _state->documents;
}

std::string Sandbox::dataPath(const std::string& modelID, const std::string& name) const {
    return documents() + "/Ampello/" + modelID + "/" + name;
}

void Sandbox::writeFile(const std::string& path, const std::string& contents) {
    engine::Files::createDirectory(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(std::ofstream(path, std::ios::binary) << contents) << path;
}

std::string Sandbox::readFile(const std::string& path) {
    return engine::Files::read(path).value_or("");
}

void Sandbox::shiftClock(duration<double> by) {
    _state->now += round<system_clock::duration>(by);
}

void Sandbox::awaitTheDisk() {
    EXPECT_TRUE(_state->services.awaitTheDisk(QDeadlineTimer(1min))) << "the disk has not answered in a minute";
}

bool Sandbox::logged(const std::string& text) const {
    return std::ranges::any_of(_state->log, [&](const std::string& line) { return line.find(text) != line.npos; });
}

FullDisk::FullDisk(size_t room) {
    // Past the limit the system sends SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    limitFileSize(room);
}

FullDisk::~FullDisk() {
    limitFileSize(RLIM_INFINITY);
}

void withoutUnnamedFiles() {
#if defined(__x86_64__)
    // The system refuses, for every thread, an open that asks for an unnamed file, as such a file system does.
    constexpr std::uint32_t UNNAMED = O_TMPFILE & ~O_DIRECTORY;
    // A jump's two numbers say how many instructions to skip when the test holds and when it does
    // not. A call other than openat skips 3 and is allowed. O_TMPFILE contains the bit of
    // O_DIRECTORY, so UNNAMED leaves that bit out; otherwise plain opens of folders would be
    // refused too.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])), // the flags, in the low word
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, UNNAMED, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    // Without this promise the kernel takes a filter only from a privileged process.
    ASSERT_EQ(prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0), 0) << std::strerror(errno);
    // With TSYNC a failure may also come back as a positive thread ID, hence the comparison with
    // 0.
    ASSERT_EQ(syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &program), 0)
        << std::strerror(errno);
    ASSERT_LT(open(engine::Files::getWritablePath().c_str(), O_TMPFILE | O_WRONLY, 0600), 0);
#else
    ADD_FAILURE() << "unnamed files are refused only on x86-64";
#endif
}
