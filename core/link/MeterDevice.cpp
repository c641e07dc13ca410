/*
 * Moves each command from the queue to a single pending slot, writes it, and keeps it there until
 * its reply comes. The reply or the last time-out frees the slot for the next command; a time-out
 * with attempts left, or a lost link, puts the command back at the front, so the order holds. The
 * receiver is held weakly and told of replies and of dropped commands, while the handshakes
 * themselves run in the base class.
 */
#include "core/link/MeterDevice.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <utility>

using btframework::Frame;
using protocol::CODE_SIZE;

namespace {

/// The meter's modes, which the pages switch as they need them.
constexpr std::string_view MODES[] = {protocol::WAVEFORM_MODE, protocol::MAX_MIN_MODE, protocol::HARMONICS_OF};

bool isModeCommand(const std::string& text) {
    return std::ranges::any_of(MODES, [&](std::string_view mode) {
        return text == protocol::switching(mode, false) || text == protocol::switching(mode, true);
    });
}

/// Length and checksum are not tested, since a meter may rely on that.
bool answers(std::string_view content, std::string_view command) {
    // The size is tested first, because `substr` throws when its offset lies past the end.
    return content.size() >= Frame::HEADER_SIZE + CODE_SIZE &&
           content.substr(Frame::HEADER_SIZE, CODE_SIZE) == command.substr(0, CODE_SIZE);
}

std::string payloadOf(std::string_view content) {
    // Of a content of 12 bytes, the 7 from offset 3 remain, and the code is among them.
    return std::string(content.substr(Frame::HEADER_SIZE, content.size() - Frame::HEADER_SIZE - Frame::SUM_SIZE));
}

} // namespace

MeterDevice* MeterDevice::create(btframework::BTDeviceDelegate* delegate, const std::string& serialNo,
                                 const std::string& address) {
    return engine::make<MeterDevice>(delegate, serialNo, address);
}

void MeterDevice::polling(float dt) {
    // The clock stands still too, so a reply time-out does not run on through a pause.
    if (!paused)
        BT10Device::polling(dt);
}

bool MeterDevice::sendCustomCommand(const std::string& command, MeterDeviceDelegate* receiver) {
    // Refused here, since a command that fits no frame would start no timer once pending, and so
    // block the queue.
    if (command.empty() || !frameOf(command))
        return false;
    // A copy already sent and awaiting its reply is not touched, so the command may go out again.
    std::erase_if(_commandQueue, [&](const Command& queued) { return queued.text == command; });
    _commandQueue.push_back({command});
    _replyDelegate = receiver ? receiver->_presence : nullptr;
    return true;
}

void MeterDevice::setWaveMode(bool on) {
    _commandQueue.push_back({protocol::switching(protocol::WAVEFORM_MODE, on)});
}

void MeterDevice::setMMAMode(bool on) {
    _commandQueue.push_back({protocol::switching(protocol::MAX_MIN_MODE, on)});
}

void MeterDevice::setHarmMode(int mode) {
    if (mode == HARM_CURRENT || mode == HARM_VOLTAGE)
        _commandQueue.push_back({protocol::setting(protocol::HARMONICS_OF, size_t(mode))});
}

void MeterDevice::clearCmd() {
    std::erase_if(_commandQueue, [](const Command& queued) { return isModeCommand(queued.text); });
}

void MeterDevice::reset() {
    BT10Device::reset();
    // Its reply was lost with the link, so it goes out again after the next handshake.
    if (auto command = std::exchange(_pendingCommand, std::nullopt))
        _commandQueue.push_front(std::move(*command));
}

void MeterDevice::sendNextCommand() {
    if (_pendingCommand || _commandQueue.empty())
        return;
    const Command& command = _pendingCommand.emplace(std::move(_commandQueue.front()));
    _commandQueue.pop_front();
    send(command.text.data(), static_cast<int>(command.text.size()));
}

void MeterDevice::onReply(std::string_view content) {
    if (!_pendingCommand || !answers(content, _pendingCommand->text))
        return;
    _pendingCommand.reset();
    stopReplyTimer();
    if (const auto receiver = _replyDelegate.lock())
        receiver->onReceived(payloadOf(content));
    // Only now, because the receiver may just have queued its next command.
    if (_commandQueue.empty())
        _replyDelegate.reset();
}

void MeterDevice::onReplyTimeout() {
    if (!isBetweenHandshakes())
        BT10Device::onReplyTimeout();
    auto command = std::exchange(_pendingCommand, std::nullopt);
    if (!command)
        return;
    // With 3 attempts, the counts 1 and 2 send it again and 3 drops it.
    if (++command->unanswered < protocol::COMMAND_REPLIES.attempts) {
        engine::log("[RETRY!!!]");
        _commandQueue.push_front(*command);
        return;
    }
    engine::log("[HAKI!!!]");
    // The receiver stays registered, so it also hears of the commands queued behind this one.
    if (const auto receiver = _replyDelegate.lock())
        receiver->onCommandDropped(command->text);
}
