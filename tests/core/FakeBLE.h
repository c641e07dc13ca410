#pragma once

#include "core/bridge/BLE.h"
#include "engine/base/Platform.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

/// The platform's side of the link, moved by the test. It keeps a diary of what the app did, such as "1200 connect"
/// and "2300 <00710F8>", with the time in milliseconds.
class FakeBLE {
public:
    using Diary = std::vector<std::string>;

    BTStatus status = BTStatus::DISCONNECTED;
    BTStatus statusAfterConnect = BTStatus::CONNECTED;
    bool accepts = true; ///< Connecting and disconnecting.
    bool echoes = true;  ///< Whether what is written comes back, which is all that a handshake needs.
    std::string inbox;   ///< What the app will read.
    std::string written;
    std::string address;
    int now = 0;

    FakeBLE() {
        _methods.define("getStatus", [this] { return static_cast<int>(status); });
        _methods.define("connect", [this](const std::string& to) { return change("connect", to, statusAfterConnect); });
        _methods.define("disconnect",
                        [this](const std::string& from) { return change("disconnect", from, BTStatus::DISCONNECTED); });
        _methods.define("write", [this](engine::platform::Bytes& bytes) {
            return write({bytes.begin(), bytes.end()});
        });
        _methods.define("read", [this](engine::platform::Bytes& bytes) {
            const size_t count = std::min(bytes.size(), inbox.size());
            std::copy_n(inbox.begin(), count, bytes.begin());
            inbox.erase(0, count);
            return static_cast<int>(count);
        });
    }

    void receiveFrame(const std::string& content) { inbox += '\x02' + content + '\x03'; }

    /// Polls a device or the context every 0.1 s, as a screen does.
    void run(auto& polled, int milliseconds) {
        for (const int end = now + milliseconds; now < end;) {
            now += 100;
            polled.polling(0.1f);
        }
    }

    /// What happened since the last call. The time starts again at 0.
    Diary takeDiary() {
        now = 0;
        return std::exchange(_diary, {});
    }

private:
    bool change(const std::string& what, const std::string& peer, BTStatus next) {
        note(what);
        address = peer;
        if (accepts)
            status = next;
        return accepts;
    }

    int write(std::string bytes) {
        written += bytes;
        if (echoes)
            inbox += bytes;
        std::ranges::replace(bytes, '\x02', '<');
        std::ranges::replace(bytes, '\x03', '>');
        note(bytes);
        return static_cast<int>(bytes.size());
    }

    void note(const std::string& event) { _diary.push_back(std::to_string(now) + " " + event); }

    engine::platform::Class _methods{"app/ampello/BLE"};
    Diary _diary;
};
