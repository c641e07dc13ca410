/*
 * Bounds the queue on the way in and keeps one flag for its overflow, which limits the warning to
 * one until the queue has run empty.
 */
#include "core/link/DeviceDataRepository.h"

#include "engine/base/Log.h"

#include <utility>

namespace btframework {

void DeviceDataRepository::push(std::string line) {
    if (_lines.size() >= MOST_LINES) {
        _lines.pop_front();
        // 105 pushes with nothing taken drop five lines, and only the 101st push logs.
        if (!std::exchange(_isDropping, true))
            engine::logWarning(
                "The device sends record lines faster than they are taken: the oldest of %zu are dropped", MOST_LINES);
    }
    _lines.push_back(std::move(line));
}

std::string DeviceDataRepository::pop() {
    if (_lines.empty()) {
        _isDropping = false;
        return {};
    }
    std::string line = std::move(_lines.front());
    _lines.pop_front();
    if (_lines.empty())
        _isDropping = false;
    return line;
}

void DeviceDataRepository::clear() {
    _lines.clear();
    _isDropping = false;
}

} // namespace btframework
