#pragma once

#include "core/link/BTDevice.h"
#include "screens/common/Theme.h"

namespace btframework {

// The tags of the indicator's faces.
inline constexpr int TAG_LINK_NO_METER = 100;
inline constexpr int TAG_LINK_DOWN = 101;
inline constexpr int TAG_LINK_COMING_UP = 102;
inline constexpr int TAG_LINK_UP = 103;

/// The box at the right of a measuring header: which meter, and in its colour whether the link is up.
class LinkIndicator : public engine::Node {
public:
    /// Follows the device's link in every frame. Without a device it says that no meter is chosen. With a listener it
    /// is a button for choosing one.
    static LinkIndicator* addTo(engine::Node& header, BTDevice* device, const engine::TouchListener& onTouch = {});
    /// The same box with only a serial number in it, for a meter that is not there to link to.
    static void addSerialBox(engine::Node& header, const std::string& serialNo);

    bool init(BTDevice* device, const engine::TouchListener& onTouch);
    void checkBTStatus();

private:
    engine::Ptr<BTDevice> _device;
};

} // namespace btframework
