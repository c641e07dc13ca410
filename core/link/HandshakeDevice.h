#pragma once

#include "core/link/BTDevice.h"
#include "core/link/Frame.h"
#include "core/link/MeterProtocol.h"

#include <optional>
#include <string_view>

namespace btframework {

/// An instrument whose link is opened by two commands and closed by two more, each of which it echoes, and whose lines
/// are in Shift_JIS. An echo that stays away drops the link.
class HandshakeDevice : public BTDevice {
public:
    void polling(float dt) override;

    /// Frames and writes the payload at once, whatever the state, and starts the reply timer of a command. False when
    /// it is too long.
    bool send(const char* payload, int length);

    bool doDownloadData(BTDeviceDownloadDelegate* /*delegate*/) override { return false; }
    virtual bool doDeleteData(BTDeviceCommandDelegate* /*delegate*/) { return false; }

    // Single steps of the handshakes: `send…` gives the result of the write, `wait…` whether a content is the echo.
    int sendB1() { return sendStep(protocol::START_READINGS); }
    int sendB2() { return sendStep(protocol::STOP_READINGS); }
    bool waitB1(std::string_view content) const { return isEcho(content, protocol::START_READINGS); }
    bool waitB2(std::string_view content) const { return isEcho(content, protocol::STOP_READINGS); }

protected:
    /// What differs from one family of instruments to the next.
    struct Dialect {
        Frame::Header header;
        std::string_view open;  ///< The first command of all.
        std::string_view close; ///< The last.
    };

    explicit HandshakeDevice(const Dialect& dialect) : _dialect(dialect) {}

    void onReceivedStxEtx(const char* data, int length) override;
    void onReceivedCrlf(const char* data, int length) override;
    bool doConnect() override;
    bool doDisconnect() override;
    void reset() override;

    /// A polling's turn to send, between the handshakes.
    virtual void sendNextCommand() {}
    /// A frame has arrived between the handshakes.
    virtual void onReply(std::string_view /*content*/) {}
    /// The last frame sent was not answered in time. A handshake sends its command again while its policy lets it,
    /// and then drops the link.
    virtual void onReplyTimeout();

    bool isBetweenHandshakes() const { return _state == State::Connected; }
    void stopReplyTimer() { _sentTick.reset(); }
    std::optional<Frame> frameOf(std::string_view payload) const { return Frame::build(_dialect.header, payload); }
    int sendStep(std::string_view command);
    bool isEcho(std::string_view content, std::string_view command) const;

private:
    enum class State {
        Idle,
        SendOpen,
        AwaitOpen,
        SendStart,
        AwaitStart,
        Connected,
        SendStop,
        AwaitStop,
        SendClose,
        AwaitClose,
    };

    /// One command of a handshake, with the states before it, while its echo is awaited, and after.
    struct Step {
        std::string_view command;
        State sending;
        State awaiting;
        State next;
    };

    std::array<Step, 4> steps() const;
    void sendWhatIsDue();
    int write(const Frame& frame, const protocol::ReplyPolicy& policy);

    Dialect _dialect;
    State _state = State::Idle;
    Tick _holdUntilTick = 0;
    std::optional<Tick> _sentTick;     ///< Of the last frame sent, while its reply is awaited.
    std::uint64_t _replyTimeoutMs = 0; ///< The time that frame's policy gives its reply.
    int _stepTimeouts = 0;             ///< Of the handshake's command whose echo is awaited.
};

} // namespace btframework
