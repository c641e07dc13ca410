#pragma once

#include <memory>
#include <string>

/// Hears how the commands to a meter ended. It may be destroyed at any time, even inside its own callback: the driver
/// then forgets it, and a receiver that has taken its place meanwhile stays.
class MeterDeviceDelegate {
public:
    MeterDeviceDelegate() = default;
    MeterDeviceDelegate(const MeterDeviceDelegate&) = delete;
    MeterDeviceDelegate& operator=(const MeterDeviceDelegate&) = delete;
    virtual ~MeterDeviceDelegate() = default;

    /// The payload of a reply, such as "B3,0,2".
    virtual void onReceived(const std::string& reply) = 0;
    /// The driver has given up on this command, which went unanswered twice.
    virtual void onCommandDropped(const std::string& /*command*/) {}

private:
    friend class MeterDevice;

    /// Owns nothing. The driver watches it, to know when the receiver has gone.
    std::shared_ptr<MeterDeviceDelegate> _presence{this, [](MeterDeviceDelegate*) {}};
};

using Device5810BTDelegate = MeterDeviceDelegate;
using Device5812BTDelegate = MeterDeviceDelegate;
