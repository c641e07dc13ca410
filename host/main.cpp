/*
 * Turns the command line into a running app or an exit status. `main` settles whatever can end the
 * start early, from wrong options to a data folder that cannot be claimed, before it makes the
 * `QApplication` and the services. `run` then builds the window and the Bluetooth, and a timer
 * drives both the demo meters and the shell with the seconds that have really passed. Its handlers
 * hold the locals of `run` by reference, so these must last as long as the event loop.
 */
#include "engine/base/Device.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "host/app/Folders.h"
#include "host/app/Options.h"
#include "host/app/QuitSignals.h"
#include "host/app/Refusal.h"
#include "host/app/Shell.h"
#include "host/bluetooth/BluetoothChoice.h"
#include "host/bluetooth/DemoBluetooth.h"
#include "host/services/Services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QShortcut>

#include <cstdio>

using namespace host;

namespace {

// Tells a wrong command line apart from a start that failed, which ends with `EXIT_FAILURE`.
constexpr int EXIT_USAGE = 2;
constexpr const char* DEMO_TITLE =
    "Ampello DEMO (simulated meters) - F1 ACA, F2 ACV, F3 WATT, F4 HARM, F5 PHASE, F6 SETUP";

int refuse(const QString& reason, int status = EXIT_FAILURE) {
    std::fprintf(stderr, "ampello: %s\n", qPrintable(reason));
    return status;
}

bool hasDisplay() {
    return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                               [](const char* name) { return !qEnvironmentVariableIsEmpty(name); });
}

/// A refusal that comes once the command line has been understood: the app was meant to start, maybe from the
/// desktop, where nobody reads the terminal. So a window says it too.
int refuseToStart(int& argc, char** argv, const QString& reason) {
    refuse(reason);
    if (hasDisplay()) {
        // `main` has not made its own application yet when it refuses this way, and no window can
        // open without one.
        const QApplication application(argc, argv);
        QApplication::setDesktopFileName("ampello");
        showRefusal(reason);
    }
    return EXIT_FAILURE;
}

void readSystemLanguage() {
    // The first language of the user's list without its script or country: "de-AT" becomes "de".
    // An empty list gives an empty code.
    const QString language = QLocale::system().uiLanguages().value(0).section('-', 0, 0);
    engine::Device::setLanguageCode(language.toStdString());
}

void addDialKeys(QWidget& window, DemoBluetooth& demo) {
    // Counts on from F1, so position 0 is F1 and position 3 is F4. The window owns the shortcuts,
    // which refer to `demo` and so need it to be there whenever a key is pressed.
    for (int position = 0; position <= int(simulator::Function::SETUP); ++position)
        new QShortcut(Qt::Key_F1 + position, &window,
                      [&demo, position] { demo.turnDials(simulator::Function(position)); });
}

/// Runs the app until it is told to quit.
int run(QSize size, bool isDemo, Services& services) {
    // The app waits on its start-up screen until its Bluetooth is there.
    services.setReady(false);
    BluetoothChoice bluetooth(isDemo);
    Shell shell(size.isValid() ? size : Window::defaultSize());
    shell.window().setWindowTitle("Ampello");
    shell.window().setWindowIcon(QIcon(QString::fromStdString(engine::Files::findResource("icon/ampello.png"))));

    // Stays null outside the demo and until the Bluetooth is made, so each frame checks it.
    DemoBluetooth* demo = nullptr;
    bluetooth.whenMade([&](DemoBluetooth* demoMeters) {
        demo = demoMeters;
        if (demo) {
            shell.window().setWindowTitle(DEMO_TITLE);
            addDialKeys(shell.window(), *demo);
        }
        services.setReady(true);
    });

    QElapsedTimer clock;
    qint64 lastFrame = 0;
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    // From seconds to whole milliseconds: a sixtieth of a second becomes 17.
    frames.setInterval(qRound(1000 * engine::director().getAnimationInterval()));
    frames.callOnTimeout([&] {
        const qint64 now = clock.nsecsElapsed();
        // `exchange` stores the new time and hands back the old one, so late or uneven ticks still
        // add up to the true time.
        const double seconds = double(now - std::exchange(lastFrame, now)) / 1e9;
        if (demo)
            demo->advance(seconds);
        shell.runFrame(seconds);
    });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &frames, [&](Qt::ApplicationState state) {
        // A suspended process may get no frames at all, and the first one after must not make up for them.
        if (!engine::director().isAnimating())
            lastFrame = clock.nsecsElapsed();
        readSystemLanguage();
        shell.setSuspended(state == Qt::ApplicationSuspended);
    });

    shell.window().show();
    // Started before the timer, since the elapsed time of a clock that never started is undefined.
    clock.start();
    frames.start();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    // Parsed before there is a `QApplication`, so that help, version and usage errors work without
    // a display.
    const Options options = Options::parse(QStringList(argv, argv + argc));
    if (!options.error.isEmpty())
        return refuse(options.error + " See --help.", EXIT_USAGE);
    if (options.help || options.version) {
        std::fputs(options.help ? Options::usage() : "Ampello " AMPELLO_VERSION "\n", stdout);
        return EXIT_SUCCESS;
    }
    if (options.verbose)
        engine::setLogSink(engine::printLogLine);

    Folders folders(options.dataDir);
    if (const QString trouble = folders.claim(); !trouble.isEmpty())
        return refuseToStart(argc, argv, trouble);
    // Without a display, making the `QApplication` would abort the process instead of returning a
    // status.
    if (!hasDisplay())
        return refuse("There is no display to open a window on.");

    const QApplication application(argc, argv);
    QApplication::setDesktopFileName("ampello");
    quitOnSignals();
    readSystemLanguage();
    engine::Files::setResourceRoot(QApplication::applicationDirPath().toStdString() + "/../share/ampello");
    // Declared after the application, and therefore destroyed before it.
    Services services(folders.documents());
    return run(options.size, options.demo, services);
}
