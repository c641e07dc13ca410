#pragma once

#include "engine/base/Clock.h"

#include <memory>
#include <string>
#include <vector>

/// The app's surroundings without its screens: temporary folders, the platform's services, a captured log, and a wall
/// clock that stands at 2024/03/07 09:05:03 (in the zone UTC) until it is moved. A missing resource fails the test.
class Sandbox {
public:
    /// With a folder, it works there and leaves it behind, for a later process to start on.
    explicit Sandbox(const std::string& folder = {});
    ~Sandbox();

    /// The temporary folder, which is also the documents folder. No trailing slash.
    const std::string& documents() const;
    /// Where a model's data file of that name lies.
    std::string dataPath(const std::string& modelID, const std::string& name) const;

    /// Creates or replaces a file, and the folders above it.
    static void writeFile(const std::string& path, const std::string& contents);
    /// Empty when there is no such file.
    static std::string readFile(const std::string& path);

    /// Moves the wall clock only, forwards or back.
    void shiftClock(std::chrono::duration<double> by);
    /// Lets the platform's writer of files finish what it has been handed, and takes its answers, as the app's event
    /// loop would between frames; so a save ends after as many steps on every run. A minute is its bound.
    void awaitTheDisk();

    /// Whether a line that holds this text was logged. Only the latest lines are kept.
    bool logged(const std::string& text) const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

/// While this lives, a write that takes a file beyond the given size fails as it does on a full disk.
class FullDisk {
public:
    explicit FullDisk(size_t room = 0);
    ~FullDisk();
};

/// From now on, for the rest of the process, no file system makes unnamed files, as a vfat stick or many a network
/// share makes none: a file that is being written has a name meanwhile.
void withoutUnnamedFiles();
