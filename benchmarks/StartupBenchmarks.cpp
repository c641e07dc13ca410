// What a start costs when the data folders hold more than memory, and what the index costs afterwards.

#include "benchmarks/Scorecard.h"
#include "core/data/BTDataManager.h"
#include "engine/base/Files.h"
#include "screens/tabs/TabScreen.h"
#include "tests/rig/AppRig.h"
#include "tests/rig/SampleFiles.h"

#include <chrono>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

constexpr double FRAME = 1 / 60.0;

struct Start {
    double seconds = 0;       ///< From making the app to its first tab screen.
    double longestFrame = 0;  ///< After the first frame.
    double peakMegabytes = 0; ///< Resident, the most at any time.
};

/// Starts the app in a process of its own, so that its peak memory is its own. `prepare` puts files in place.
Start startInChild(const std::function<void(AppRig&)>& prepare) {
    int pipeEnds[2];
    require(pipe(pipeEnds) == 0, "a pipe");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        Start start;
        {
            const auto began = std::chrono::steady_clock::now();
            AppRig app;
            prepare(app);
            for (int frame = 0; frame < 600 && !app.has<btframework::TabScreen>(); ++frame) {
                const double took = secondsFor([&] { app.frame(FRAME); });
                if (frame > 0)
                    start.longestFrame = std::max(start.longestFrame, took);
            }
            require(app.has<btframework::TabScreen>(), "a tab screen follows the start-up screen");
            start.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        }
        require(write(pipeEnds[1], &start, sizeof start) == sizeof start, "the figures are handed on");
        std::fflush(nullptr);
        std::_Exit(EXIT_SUCCESS);
    }
    close(pipeEnds[1]);
    Start start;
    const bool read = ::read(pipeEnds[0], &start, sizeof start) == sizeof start;
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    require(child > 0 && wait4(child, &status, 0, &usage) == child && status == 0 && read, "the start ran");
    start.peakMegabytes = double(usage.ru_maxrss) * 1024 / 1e6;
    return start;
}

/// A file of 6 GB that takes no room on the disk: it is all a hole, as `truncate -s 6G` makes it.
void addHugeFile(AppRig& app) {
    const std::string path = app.dataPath("5810", "huge.csv");
    Sandbox::writeFile(path, "");
    std::filesystem::resize_file(path, std::uintmax_t{6} << 30);
}

const Measurement HUGE_FILE("StartWithAHugeFile", [](Scorecard& card) {
    constexpr int ROUNDS = 3;
    Start huge{1e9, 0, 1e9}, empty{1e9, 0, 1e9};
    double longest = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        const Start withFile = startInChild(addHugeFile);
        const Start without = startInChild([](AppRig&) {});
        huge = {std::min(huge.seconds, withFile.seconds), 0, std::min(huge.peakMegabytes, withFile.peakMegabytes)};
        empty = {std::min(empty.seconds, without.seconds), 0, std::min(empty.peakMegabytes, without.peakMegabytes)};
        longest = std::max(longest, withFile.longestFrame);
    }
    card.atMostTimes(2, {"start to a tab screen, a 6 GB file in a model's folder", huge.seconds},
                     {"with an empty folder", empty.seconds});
    card.atMostTimes(1.3, {"peak memory of that start", huge.peakMegabytes, "MB"},
                     {"with an empty folder", empty.peakMegabytes, "MB"});
    card.atMost(0.05, {"the longest frame of that start, after the first", longest});
});

const Measurement EMPTY_FILES("StartWithManyEmptyFiles", [](Scorecard& card) {
    // An empty file is read again whenever its facts are asked for, as it may have been written since.
    const Start start = startInChild([](AppRig& app) {
        for (int file = 0; file < 1000; ++file)
            app.writeFile(app.dataPath("5810", format("%d.csv", file)), "");
    });
    card.atMost(0.05, {"the longest frame of a start beside 1,000 empty files, after the first", start.longestFrame});
});

const Measurement LONG_COMMENTS("StartBesideLongComments", [](Scorecard& card) {
    // Just under the longest line that is read at all.
    const std::string comment(1000 * 1000, 'c');
    const Start start = startInChild([&](AppRig& app) {
        for (int file = 0; file < 8; ++file)
            app.writeFile(app.dataPath("5810", format("%d.csv", file)), currentTrendFile("5810", 10, comment));
    });
    card.atMost(0.05, {"the longest frame of a start beside eight files with comments of 1 MB", start.longestFrame});
});

/// The longest of the frames of a tap, and of those that follow it until the screen has settled.
double longestFrameOfATap(AppRig& app, const std::string& text) {
    const Vec2 point = app.findText(text)->getBoundsInScene().center();
    double longest = secondsFor([&] {
        app.press(point);
        app.frame(FRAME);
    });
    longest = std::max(longest, secondsFor([&] {
                           app.release(point);
                           app.frame(FRAME);
                       }));
    for (int frame = 0; frame < 60; ++frame)
        longest = std::max(longest, secondsFor([&] { app.frame(FRAME); }));
    return longest;
}

const Measurement DELETION("DeletingMany", [](Scorecard& card) {
    constexpr int FILES = 1000;
    AppRig app;
    for (int file = 0; file < FILES; ++file)
        app.writeFile(app.dataPath("5810", format("%d.csv", file)), currentTrendFile("5810", 10));
    app.start();
    app.tap("Saved data");
    app.tap("5810BT");
    const double toDeletion = longestFrameOfATap(app, "Delete");
    const double all = longestFrameOfATap(app, "All");
    app.tapPicture("trash_0.png");
    const double deletion = longestFrameOfATap(app, "Yes");
    require(engine::Files::list(app.dataPath("5810", "")).empty(), "every file is deleted");
    card.atMost(0.05, {"to the deletion page of 1,000 data sets: the longest frame", toDeletion});
    card.atMost(0.05, {"selecting them all: the longest frame", all});
    card.atMost(0.05, {"deleting them: the longest frame", deletion});
});

const Measurement LOOK_AGAIN("IndexAfterAMeasurement", [](Scorecard& card) {
    constexpr int FILES = 1000;
    const Sandbox sandbox;
    const std::string text = currentTrendFile("5810", 3600);
    for (int file = 0; file < FILES; ++file) {
        const std::string path = sandbox.dataPath("5810", format("%d.csv", file));
        Sandbox::writeFile(path, text);
        // Saved in the course of the day, rather than this very moment.
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
    }
    btframework::BTDataManager* index = btframework::BTDataManager::getInstance();
    require(index->getDataList("5810").size() == FILES, "every file is listed");

    double longest = 0;
    for (int round = 0; round < 3; ++round) {
        index->createData("5812", "ZAN5812BT", "#A1", ""); // Has the index look at the folders again.
        longest = std::max(longest, secondsFor([&] { require(index->getDataList("5810").size() == FILES, "all"); }));
    }
    card.atMost(0.05, {"the index after a measurement, 1,000 unchanged files of an hour", longest});
});

} // namespace
