// What the real program costs, in a real window on an X server of its own.

#include "benchmarks/Scorecard.h"
#include "core/datasets/BTData.h"
#include "core/text/StringUtils.h"
#include "database/Datasource.h"
#include "engine/base/Format.h"
#include "tests/rig/SampleFiles.h"
#include "tests/rig/Sandbox.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

namespace {

/// A program that runs for as long as this object lives.
class Program : public QProcess {
public:
    /// With `withErrors`, what it says on stderr is read with the rest.
    Program(const QString& path, const QStringList& arguments, bool withErrors = true) {
        setProcessChannelMode(withErrors ? MergedChannels : SeparateChannels);
        start(path, arguments);
    }
    ~Program() override {
        terminate();
        waitForFinished();
    }

    /// Gives all that it has said. It fails once the program has been silent for so many milliseconds.
    QByteArray awaitOutput(const char* text, int silence = 30'000) {
        while (!_output.contains(text)) {
            require(waitForReadyRead(silence), text);
            _output += readAll();
        }
        return _output;
    }

    /// A field of its line in /proc, numbered as in proc(5).
    double status(size_t field) const {
        QFile file(QString("/proc/%1/stat").arg(processId()));
        require(file.open(QIODevice::ReadOnly), "the program is running");
        return engine::toDouble(btframework::StringUtils::split(file.readAll().toStdString(), " ").at(field - 1));
    }
    double cpuSeconds() const { return (status(14) + status(15)) / double(sysconf(_SC_CLK_TCK)); }
    double residentMegabytes() const { return status(24) * double(sysconf(_SC_PAGESIZE)) / 1e6; }

private:
    QByteArray _output;
};

class Desktop {
public:
    Desktop() {
        qputenv("DISPLAY", ":" + _server.awaitOutput("\n").trimmed());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("XDG_RUNTIME_DIR", _folder.path().toLocal8Bit());
    }

    /// With the data in that folder, or in the desktop's own.
    QStringList options(const QString& dataFolder = {}) const {
        return {"--demo", "--verbose", "--data-dir", dataFolder.isEmpty() ? _folder.path() : dataFolder};
    }

    /// A click in the program's window, at a place in its pixels.
    static void click(int x, int y) {
        QProcess::execute("xdotool", {"search", "--name", "Ampello", "mousemove", "--window", "%1", QString::number(x),
                                      QString::number(y)});
        QProcess::execute("xdotool", {"click", "1"});
    }

private:
    int _argumentCount = 0;
    QCoreApplication _application{_argumentCount, nullptr};
    QTemporaryDir _folder;
    /// It complains on stderr of every display that another server has taken, before it names its own on stdout.
    Program _server{"Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", "1280x1024x24"}, /*withErrors=*/false};
};

double secondsToFirstFrame(const QString& path, const QStringList& options) {
    std::optional<Program> program;
    return secondsFor([&] { program.emplace(path, options).awaitOutput("first frame"); });
}

const Measurement FIRST_FRAME("FirstFrame", [](Scorecard& card) {
    const Desktop desktop;
    const auto [ours, bare] = bestOf(
        10, [&] { return secondsToFirstFrame(AMPELLO_PROGRAM, desktop.options()); },
        [] { return secondsToFirstFrame(BARE_WINDOW_PROGRAM, {}); });
    card.atMostTimes(3, {"the first frame", ours}, {"a bare Qt window", bare});
});

const Measurement OPEN_IN_A_WINDOW("Open/InAWindow", [](Scorecard& card) {
    constexpr int ROWS = 8 * 3600;
    const std::string text = harmonicsMaxMinFile("#A1", ROWS, *parseDateTime("2024/03/07,08:00:00"));
    const Desktop desktop;
    const auto open = [&] {
        // Each round opens the file into an empty working database, as the one-call import does. In a folder of the
        // last round's, the opening would begin by emptying the database of that round's rows.
        const QTemporaryDir folder;
        Sandbox::writeFile(folder.path().toStdString() + "/Ampello/5810/shift.csv", text);
        Program program(AMPELLO_PROGRAM, desktop.options(folder.path()));
        program.awaitOutput("first frame");
        QThread::sleep(3); // The start-up screen gives way to the recent files.
        return secondsFor([&] {
            Desktop::click(300, 114);
            program.awaitOutput("trend: every row is charted", 120'000); // It took up to half a minute.
        });
    };
    const auto importInOneCall = [&] {
        const Sandbox sandbox;
        Sandbox::writeFile(sandbox.dataPath("5810", "shift.csv"), text);
        auto* data = btframework::BTData::create("5810", "ZAN5810BT", "shift.csv", sandbox.documents() + "/Ampello/");
        Datasource5810BT source;
        source.setDurable(false); // as the viewer has it
        require(source.open(true), "the database opens");
        return secondsFor([&] { require(source.importFile(data).rows == ROWS, "every row is stored"); });
    };
    const auto [window, oneCall] = bestOf(3, open, importInOneCall);
    card.atMostTimes(1.3, {"open eight hours of HARM/ACA/MAX-MIN in a real window", window},
                     {"the one-call import", oneCall});
});

const Measurement LIVE_TREND("LiveTrendInAWindow", [](Scorecard& card) {
    constexpr int SECONDS = 20;
    const Desktop desktop;
    Program program(AMPELLO_PROGRAM, desktop.options());
    program.awaitOutput("first frame");
    QThread::sleep(3); // The start-up screen gives way to the list of meters.
    QProcess::execute("xdotool", {"search", "--name", "Ampello DEMO", "mousemove", "--window", "%1", "300", "114"});
    QProcess::execute("xdotool", {"click", "1"});
    program.awaitOutput("DATA,ACA");
    QThread::sleep(2);

    const double before = program.cpuSeconds();
    QThread::sleep(SECONDS);
    card.atMost(5, {"a live trend in a real window", 100 * (program.cpuSeconds() - before) / SECONDS, "% of a core"});
    card.atMost(120, {"the same, resident memory", program.residentMegabytes(), "MB"});
});

} // namespace
