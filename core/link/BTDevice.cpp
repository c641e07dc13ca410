/*
 * Drives one radio link from `polling`, which advances the clock, reads the link's state once and
 * moves `status` a step towards what `connect` or `disconnect` last asked for. The steps up and
 * down consult the subclass through `doConnect` and `doDisconnect`, whose answers decide when the
 * handshake counts as done and when an open link may be dropped. Received bytes are read last, cut
 * into pieces and passed to the subclass's receiving hooks. Attempts and time-outs are measured in
 * ticks, so they stand still between pollings.
 */
#include "core/link/BTDevice.h"

#include "core/link/Frame.h"
#include "engine/base/Log.h"

namespace btframework {
namespace {

constexpr float TICKS_PER_SECOND = 1000;
constexpr std::uint64_t ATTEMPT_SPACING_MS = 1000;
constexpr std::uint64_t CONNECT_TIMEOUT_MS = 30000;
constexpr size_t LOGGED_BYTES = 64;

std::string spelledOut(char byte) {
    switch (byte) {
    case STX:
        return "{STX}";
    case ETX:
        return "{ETX}";
    case LF:
        return "{LF}";
    case CR:
        return "{CR}";
    default:
        return {byte};
    }
}

void dumpFrame(const char* tag, std::string_view bytes) {
    std::string text;
    for (const char byte : bytes.substr(0, LOGGED_BYTES))
        text += spelledOut(byte);
    // The count is of the whole data: 70 bytes show the first 64, then "...(70bytes)".
    engine::log("[DEBUG] %s: %s%s(%dbytes)", tag, text.c_str(), bytes.size() > LOGGED_BYTES ? "..." : "",
                static_cast<int>(bytes.size()));
}

} // namespace

bool BTDevice::init(BTDeviceDelegate* delegate, const std::string& serialNo, const std::string& address) {
    _delegate = delegate;
    this->serialNo = serialNo;
    _address = address;
    return true;
}

bool BTDevice::connect() {
    _wanted = true;
    if (BLE::GetStatus() == BTStatus::CONNECTED)
        status = BTStatus::CONNECTED;
    return true;
}

bool BTDevice::disconnect() {
    _wanted = false;
    // Shared by all devices. Cleared, it lets the next attempt show as `CONNECTING` again, even to
    // the same address.
    _lastConnectAddress.clear();
    return true;
}

void BTDevice::polling(float dt) {
    updateTick(dt);
    const BTStatus link = BLE::GetStatus();
    if (link == BTStatus::DISCONNECTING)
        status = BTStatus::DISCONNECTING;
    else if (_wanted)
        bringLinkUp(link);
    else
        takeLinkDown(link);

    if (link == BTStatus::CONNECTED)
        readReceivedBytes();
}

void BTDevice::updateTick(float dt) {
    // The part below a millisecond is carried over, or the clock would run slow: two steps of
    // 0.0166 s give 16 ticks with 0.6 kept, then 17 with 0.2 kept.
    _tickFraction += dt * TICKS_PER_SECOND;
    const auto whole = static_cast<std::int64_t>(_tickFraction);
    if (whole > 0)
        _tick += whole;
    _tickFraction -= static_cast<float>(whole);
}

int BTDevice::send(const unsigned char* data, int length) {
    dumpFrame("W", {reinterpret_cast<const char*>(data), static_cast<size_t>(length)});
    return BLE::Write(data, length);
}

void BTDevice::appendData(const std::string& line) {
    if (status == BTStatus::CONNECTED && _wanted)
        _repository.push(_delegate->convertToRecordData(line, this));
}

void BTDevice::bringLinkUp(BTStatus link) {
    if (link == BTStatus::DISCONNECTED) {
        // A lost link is cleaned up first. `abandonLink` restarts the spacing, so the next attempt
        // comes 1000 ticks later at the earliest.
        if (status != BTStatus::DISCONNECTED)
            abandonLink("BLE_STATE_DISCONNECTED");
        else if (!_lastAttemptTick || _tick - *_lastAttemptTick >= ATTEMPT_SPACING_MS)
            attemptConnect();
    } else if (link == BTStatus::CONNECTING) {
        if (_connectStartTick && _tick - *_connectStartTick >= CONNECT_TIMEOUT_MS) {
            abandonLink("BLE_STATE_CONNECTING");
            // Without this, a radio that still reports `CONNECTING` would be abandoned again at
            // each polling.
            _connectStartTick.reset();
        }
    } else if (link == BTStatus::CONNECTED && status != BTStatus::CONNECTED) {
        continueHandshake();
    }
}

void BTDevice::takeLinkDown(BTStatus link) {
    if (link == BTStatus::DISCONNECTED) {
        // Runs at each polling while the link is unwanted and down, so an override of `reset` must
        // bear being repeated.
        reset();
    } else if (link == BTStatus::CONNECTING || (link == BTStatus::CONNECTED && status == BTStatus::CONNECTING)) {
        // The handshake was never completed, so there is nothing to close.
        status = BTStatus::CONNECTING;
        dropLink();
    } else if (link == BTStatus::CONNECTED) {
        status = BTStatus::DISCONNECTING;
        if (doDisconnect())
            dropLink();
    }
}

void BTDevice::attemptConnect() {
    // Lines of the previous link that were not taken yet are lost here.
    _repository.clear();
    BLE::Connect(_address);
    engine::log("BLE_STATE_DISCONNECTED");
    engine::log("BLE::Connect(this->_address)");
    // Only the first attempt shows, or the indicator would flicker for as long as the instrument is away.
    if (_address != _lastConnectAddress) {
        status = BTStatus::CONNECTING;
        _lastConnectAddress = _address;
    }
    _lastAttemptTick = _connectStartTick = _tick;
}

void BTDevice::abandonLink(const char* linkState) {
    reset();
    dropLink();
    engine::log("%s", linkState);
    engine::log("BLE::Disconnect(this->_address)");
    status = BTStatus::DISCONNECTED;
    _lastAttemptTick = _tick;
}

void BTDevice::continueHandshake() {
    if (!doConnect()) {
        status = BTStatus::CONNECTING;
        return;
    }
    engine::log("this->status = BTStatus ::CONNECTED");
    // After a wanted disconnect, a new `connect` can thus lead to an attempt without waiting for
    // the spacing.
    _lastAttemptTick.reset();
    status = BTStatus::CONNECTED;
}

void BTDevice::readReceivedBytes() {
    for (int byte = BLE::getc(0); byte >= 0; byte = BLE::getc(0)) {
        if (const auto piece = _cutter.feed(static_cast<char>(byte)))
            deliver(*piece);
    }
}

void BTDevice::deliver(const StreamCutter::Piece& piece) {
    const int length = static_cast<int>(piece.content.size());
    // Frames pass in any status, because the handshake's echoes arrive before `CONNECTED`; lines
    // that come that early are only logged.
    if (piece.kind == StreamCutter::Piece::FRAME) {
        dumpFrame("R", piece.content);
        onReceivedStxEtx(piece.content.data(), length);
    } else if (status == BTStatus::CONNECTED) {
        dumpFrame("R", piece.content);
        onReceivedCrlf(piece.content.data(), length);
    } else {
        dumpFrame("Rx", piece.content);
    }
}

} // namespace btframework
