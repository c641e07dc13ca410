/*
 * Walks the opening and the closing handshake through one table of steps. `doConnect` and
 * `doDisconnect` set the first sending state, polling writes the command that is due and awaits
 * its echo, and the echo's arrival moves on to the next step. Between the handshakes the same
 * polling and the same reply timer serve the subclass's own commands, so one frame at most is
 * timed at once.
 */
#include "core/link/HandshakeDevice.h"

#include "core/bridge/NativeInterface.h"

namespace btframework {

using protocol::COMMAND_REPLIES;
using protocol::HANDSHAKE_REPLIES;

std::array<HandshakeDevice::Step, 4> HandshakeDevice::steps() const {
    return {{
        {_dialect.open, State::SendOpen, State::AwaitOpen, State::SendStart},
        {protocol::START_READINGS, State::SendStart, State::AwaitStart, State::Connected},
        {protocol::STOP_READINGS, State::SendStop, State::AwaitStop, State::SendClose},
        {_dialect.close, State::SendClose, State::AwaitClose, State::Idle},
    }};
}

void HandshakeDevice::polling(float dt) {
    BTDevice::polling(dt);
    if (tick() < _holdUntilTick)
        return;
    sendWhatIsDue();
    if (_sentTick && tick() - *_sentTick >= _replyTimeoutMs) {
        stopReplyTimer();
        onReplyTimeout();
    }
}

bool HandshakeDevice::send(const char* payload, int length) {
    const auto frame = length < 0 ? std::nullopt : frameOf({payload, static_cast<size_t>(length)});
    if (frame)
        write(*frame, COMMAND_REPLIES);
    return frame.has_value();
}

void HandshakeDevice::onReceivedStxEtx(const char* data, int length) {
    const std::string_view content(data, length);
    if (isBetweenHandshakes()) {
        onReply(content);
        return;
    }
    for (const Step& step : steps()) {
        if (_state == step.awaiting && isEcho(content, step.command)) {
            stopReplyTimer();
            _stepTimeouts = 0;
            // No `next` is an awaiting state, so the loop cannot take a second step on the same
            // echo.
            _state = step.next;
        }
    }
}

void HandshakeDevice::onReceivedCrlf(const char* data, int length) {
    appendData(NativeInterface::sjis2utf8(data, length));
}

bool HandshakeDevice::doConnect() {
    // Only from `Idle`, or being asked at each polling would put off the end of the hold forever.
    if (_state == State::Idle) {
        _state = State::SendOpen;
        _holdUntilTick = tick() + protocol::OPENING_HOLD_MS;
    }
    return _state == State::Connected;
}

bool HandshakeDevice::doDisconnect() {
    if (_state == State::Connected)
        _state = State::SendStop;
    return _state == State::Idle;
}

void HandshakeDevice::reset() {
    BTDevice::reset();
    _state = State::Idle;
    _stepTimeouts = 0;
    // Left running, the timer of the lost link would drop the next one.
    stopReplyTimer();
}

void HandshakeDevice::onReplyTimeout() {
    for (const Step& step : steps()) {
        // The first sending counts: with 3 attempts, two time-outs repeat the command and the
        // third drops the link.
        if (_state == step.awaiting && ++_stepTimeouts < HANDSHAKE_REPLIES.attempts) {
            _state = step.sending;
            return;
        }
    }
    dropLink();
    _state = State::Idle;
    _stepTimeouts = 0;
}

int HandshakeDevice::sendStep(std::string_view command) {
    const auto frame = frameOf(command);
    return frame ? write(*frame, HANDSHAKE_REPLIES) : -1;
}

bool HandshakeDevice::isEcho(std::string_view content, std::string_view command) const {
    const auto frame = frameOf(command);
    // The checksum is left out of the comparison: without a header, any content that starts with
    // "Z1" is an echo of the command "Z1".
    return frame && content.starts_with(frame->body());
}

void HandshakeDevice::sendWhatIsDue() {
    if (isBetweenHandshakes()) {
        sendNextCommand();
        return;
    }
    for (const Step& step : steps()) {
        if (_state == step.sending) {
            sendStep(step.command);
            // The result of the write is not looked at; a failed one shows as a missing echo and
            // is left to `onReplyTimeout`.
            _state = step.awaiting;
        }
    }
}

int HandshakeDevice::write(const Frame& frame, const protocol::ReplyPolicy& policy) {
    _sentTick = tick();
    _replyTimeoutMs = policy.timeoutMs;
    return BTDevice::send(frame.data(), frame.size());
}

} // namespace btframework
