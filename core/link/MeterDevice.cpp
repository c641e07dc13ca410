#include "core/link/MeterDevice.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <utility>

using btframework::Frame;

namespace {

constexpr size_t CODE_SIZE = 2;

/// The two commands that switch one of the meter's modes.
struct Mode {
    const char* off;
    const char* on;

    const char* command(bool switchOn) const { return switchOn ? on : off; }
};

constexpr Mode WAVEFORM{"BB,0,0,", "BB,0,1,"};
constexpr Mode MAX_MIN_AVG{"BA,0,0,", "BA,0,1,"};
constexpr Mode VOLTAGE_HARMONICS{"BD,0,0,", "BD,0,1,"};

bool isModeCommand(const std::string& text) {
    return std::ranges::any_of(std::array{WAVEFORM, MAX_MIN_AVG, VOLTAGE_HARMONICS},
                               [&](const Mode& mode) { return text == mode.off || text == mode.on; });
}

/// Length and checksum are not tested, since a meter may rely on that.
bool answers(std::string_view content, std::string_view command) {
    return content.size() >= Frame::HEADER_SIZE + CODE_SIZE &&
           content.substr(Frame::HEADER_SIZE, CODE_SIZE) == command.substr(0, CODE_SIZE);
}

std::string payloadOf(std::string_view content) {
    return std::string(content.substr(Frame::HEADER_SIZE, content.size() - Frame::HEADER_SIZE - Frame::SUM_SIZE));
}

} // namespace

MeterDevice* MeterDevice::create(btframework::BTDeviceDelegate* delegate, const std::string& serialNo,
                                 const std::string& address) {
    return engine::make<MeterDevice>(delegate, serialNo, address);
}

void MeterDevice::polling(float dt) {
    if (!paused)
        BT10Device::polling(dt);
}

bool MeterDevice::sendCustomCommand(const std::string& command, MeterDeviceDelegate* receiver) {
    if (command.empty() || !frameOf(command))
        return false;
    std::erase_if(_commandQueue, [&](const Command& queued) { return queued.text == command; });
    _commandQueue.push_back({command});
    _replyDelegate = receiver ? receiver->_presence : nullptr;
    return true;
}

void MeterDevice::setWaveMode(bool on) {
    _commandQueue.push_back({WAVEFORM.command(on)});
}

void MeterDevice::setMMAMode(bool on) {
    _commandQueue.push_back({MAX_MIN_AVG.command(on)});
}

void MeterDevice::setHarmMode(int mode) {
    if (mode == HARM_CURRENT || mode == HARM_VOLTAGE)
        _commandQueue.push_back({VOLTAGE_HARMONICS.command(mode == HARM_VOLTAGE)});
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
    const auto command = std::exchange(_pendingCommand, std::nullopt);
    if (!command)
        return;
    if (!command->isRepeat) {
        engine::log("[RETRY!!!]");
        _commandQueue.push_front({.text = command->text, .isRepeat = true});
        return;
    }
    engine::log("[HAKI!!!]");
    if (const auto receiver = _replyDelegate.lock())
        receiver->onCommandDropped(command->text);
}
