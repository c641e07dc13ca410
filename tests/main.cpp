// The app keeps state for the life of its process, so every test gets a process of its own. CTest starts one per
// test; when this program is run by hand on several tests, it starts itself once for each.

#include <QProcess>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

class OneProcessPerTest : public testing::EmptyTestEventListener {
public:
    explicit OneProcessPerTest(const char* program) : _program(program) {}

    void OnTestProgramStart(const testing::UnitTest& tests) override {
        if (tests.test_to_run_count() <= 1)
            return;
        QStringList failed;
        for (const QString& name : selectedTests(tests)) {
            if (QProcess::execute(_program, {"--gtest_filter=" + name, "--gtest_brief=1"}) != 0)
                failed << name;
        }
        for (const QString& name : failed)
            std::printf("FAILED %s\n", qPrintable(name));
        std::printf("%d passed, %d failed\n", tests.test_to_run_count() - int(failed.size()), int(failed.size()));
        std::fflush(stdout);
        std::_Exit(failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
    }

private:
    static QStringList selectedTests(const testing::UnitTest& tests) {
        QStringList names;
        for (int s = 0; s < tests.total_test_suite_count(); ++s) {
            const testing::TestSuite& suite = *tests.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                if (suite.GetTestInfo(t)->should_run())
                    names << QString("%1.%2").arg(suite.name(), suite.GetTestInfo(t)->name());
            }
        }
        return names;
    }

    QString _program;
};

} // namespace

int main(int argc, char** argv) {
    // No test hears the machine's own system bus. One that needs a bus starts a private one.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OneProcessPerTest(argv[0]));
    return RUN_ALL_TESTS();
}
