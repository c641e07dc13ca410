#pragma once

#include "core/link/BT10Device.h"
#include "core/link/MeterDeviceDelegate.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

/// The driver of a power meter. Between the handshakes it sends its queued commands one at a time; one that stays
/// unanswered is sent again as `protocol::COMMAND_REPLIES` says, and then dropped. The queue outlives a drop of the
/// link.
class MeterDevice : public btframework::BT10Device {
public:
    enum HarmMode { HARM_CURRENT = 0, HARM_VOLTAGE = 1 };

    static MeterDevice* create(btframework::BTDeviceDelegate* delegate, const std::string& serialNo,
                               const std::string& address);

    /// While set, polling does nothing at all.
    bool paused = false;

    void polling(float dt) override;

    /// Queues the command last, in place of any queued copy. `receiver` hears of every command from now on, until
    /// another takes its place or a reply leaves the queue empty. An empty or overlong command is refused.
    bool sendCustomCommand(const std::string& command, MeterDeviceDelegate* receiver);

    void setWaveMode(bool on);
    void setMMAMode(bool on);
    /// Queues nothing unless `mode` is a `HarmMode`.
    void setHarmMode(int mode);
    /// Takes the commands of the three mode setters out of the queue.
    void clearCmd();

private:
    struct Command {
        std::string text;
        int unanswered = 0; ///< Its sendings that ran into the time-out. One lost with the link does not count.
    };

    void reset() override;
    void sendNextCommand() override;
    void onReply(std::string_view content) override;
    void onReplyTimeout() override;

    std::deque<Command> _commandQueue;
    std::optional<Command> _pendingCommand;
    std::weak_ptr<MeterDeviceDelegate> _replyDelegate;
};

using Device5810BT = MeterDevice;
using Device5812BT = MeterDevice;
