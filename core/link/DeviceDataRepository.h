#pragma once

#include <deque>
#include <string>

namespace btframework {

/// The record lines that wait to be taken, oldest first.
class DeviceDataRepository : public std::deque<std::string> {
public:
    /// Takes the oldest line. Empty when there is none.
    std::string pop() {
        if (empty())
            return {};
        std::string line = std::move(front());
        pop_front();
        return line;
    }
};

} // namespace btframework
