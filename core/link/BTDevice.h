#pragma once

#include "core/bridge/BLE.h"
#include "core/link/BTDeviceDelegate.h"
#include "core/link/DeviceDataRepository.h"
#include "core/link/StreamCutter.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <optional>
#include <string>

namespace btframework {

class BTDeviceCommandDelegate;
class BTDeviceDownloadDelegate;

/// The link to one instrument. It keeps the link up for as long as it is wanted, cuts what arrives into frames and
/// lines, and queues record lines. A subclass speaks the instrument's protocol. Nothing happens but in `polling`.
class BTDevice : public engine::Ref {
public:
    /// `CONNECTED` once the instrument's handshake is done, or at once when `connect` finds the radio link already up.
    BTStatus status = BTStatus::DISCONNECTED;
    std::string serialNo;

    bool init(BTDeviceDelegate* delegate, const std::string& serialNo, const std::string& address);

    /// From now on the link is wanted, and is brought up again whenever it drops.
    bool connect();
    /// The link comes down over the next pollings.
    bool disconnect();

    /// Lets `dt` seconds pass, takes the link a step further and reads all that has arrived.
    virtual void polling(float dt);
    void updateTick(float dt);

    /// Writes the bytes as they are, and gives what `BLE::Write` gave.
    int send(const unsigned char* data, int length);
    /// The record lines that wait to be taken. Only the link queues them.
    const DeviceDataRepository& repository() const { return _repository; }
    /// The oldest record line. Empty when there is none.
    std::string retrieveData() { return _repository.pop(); }

    virtual bool doDownloadData(BTDeviceDownloadDelegate* delegate) = 0;

protected:
    /// Milliseconds on the device's own clock, which runs only while the device is polled.
    using Tick = std::uint64_t;

    /// What stood between STX and ETX, whatever the status.
    virtual void onReceivedStxEtx(const char* data, int length) = 0;
    /// A line without its CR LF, only while `CONNECTED`.
    virtual void onReceivedCrlf(const char* data, int length) = 0;
    /// Asked at each polling of a link that has come up, until it says that the handshake is done.
    virtual bool doConnect() = 0;
    /// Asked at each polling of a link that is no longer wanted, until it says that the link may be dropped.
    virtual bool doDisconnect() = 0;
    /// The link is down: back to the start.
    virtual void reset() { status = BTStatus::DISCONNECTED; }

    /// Queues the record line that the model makes of this line, even an empty one.
    void appendData(const std::string& line);
    void dropLink() { BLE::Disconnect(_address); }
    Tick tick() const { return _tick; }

private:
    void bringLinkUp(BTStatus link);
    void takeLinkDown(BTStatus link);
    void attemptConnect();
    void abandonLink(const char* linkState);
    void continueHandshake();
    void readReceivedBytes();
    void deliver(const StreamCutter::Piece& piece);

    static inline std::string _lastConnectAddress;

    DeviceDataRepository _repository;
    BTDeviceDelegate* _delegate = nullptr;
    std::string _address;
    bool _wanted = false;
    Tick _tick = 0;
    float _tickFraction = 0;
    std::optional<Tick> _lastAttemptTick; ///< Of the last attempt to connect, or the last drop.
    std::optional<Tick> _connectStartTick;
    StreamCutter _cutter;
};

} // namespace btframework
