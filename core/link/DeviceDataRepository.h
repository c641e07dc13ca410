#pragma once

#include <deque>
#include <string>

namespace btframework {

/// The record lines that wait to be taken, oldest first. It holds a bounded number of them, so that a device that
/// sends faster than they are taken costs neither memory nor the freshness of what is shown.
class DeviceDataRepository {
public:
    /// A meter sends about one line a second, and the live scene takes ten, so in use a line or two wait. A hundred is
    /// more than a minute and a half of a meter's lines, and at most 1.6 MB of the longest lines that the link lets
    /// through; yet the newest of them is on show ten seconds after it came, however fast a device sends.
    static constexpr size_t MOST_LINES = 100;

    /// Queues the line last, dropping the oldest one when `MOST_LINES` are waiting. The only way in.
    void push(std::string line);
    /// Takes the oldest line. Empty when there is none.
    std::string pop();
    void clear();

    size_t size() const { return _lines.size(); }
    bool empty() const { return _lines.empty(); }

private:
    std::deque<std::string> _lines;
    bool _isDropping = false; ///< Since the last drop that was logged, and until the queue has run empty.
};

} // namespace btframework
