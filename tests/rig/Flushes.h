#pragma once

#include <string>
#include <vector>

/// What the process puts on the disk while this lives: each folder that a flush is asked for, in turn, with the names
/// that it holds at that moment. A power cut keeps a name that was given, or loses one that was removed, only once its
/// folder has been flushed.
class Flushes {
public:
    struct OfFolder {
        std::string folder;             ///< With a trailing slash.
        std::vector<std::string> names; ///< Of its entries, sorted.
        bool onTheAppsThread = false;   ///< Of the thread that made this object.
    };

    Flushes();
    ~Flushes();
    Flushes(const Flushes&) = delete;
    Flushes& operator=(const Flushes&) = delete;

    /// Those of the folder, in turn, and forgets them.
    std::vector<OfFolder> take(const std::string& folder);
};
