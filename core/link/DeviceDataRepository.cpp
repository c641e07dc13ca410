#include "core/link/DeviceDataRepository.h"

#include "engine/base/Log.h"

#include <utility>

namespace btframework {

void DeviceDataRepository::push(std::string line) {
    if (size() >= MOST_LINES) {
        pop_front();
        if (!std::exchange(_isDropping, true))
            engine::logWarning(
                "The device sends record lines faster than they are taken: the oldest of %zu are dropped", MOST_LINES);
    }
    push_back(std::move(line));
}

std::string DeviceDataRepository::pop() {
    if (empty()) {
        _isDropping = false;
        return {};
    }
    std::string line = std::move(front());
    pop_front();
    if (empty())
        _isDropping = false;
    return line;
}

} // namespace btframework
