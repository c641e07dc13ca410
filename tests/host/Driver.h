#pragma once

#include "core/link/MeterDevice.h"
#include "core/models/ModelManager.h"

#include <vector>

/// The app's driver for the device that a scan has listed, and the replies that it has passed on.
struct Driver : MeterDeviceDelegate {
    static constexpr float POLLING_INTERVAL = 0.1F;

    /// Chooses the device as the picker does, and wants its link.
    void pick(int index) {
        using namespace btframework;
        ModelDelegate* model = ModelManager::getModel(BLE::GetDeviceName(index));
        device = static_cast<MeterDevice*>(model->createDevice("#1", BLE::GetDeviceAddress(index)));
        BLE::StopScan();
        device->connect();
    }

    void poll() const {
        if (device)
            device->polling(POLLING_INTERVAL);
    }

    void onReceived(const std::string& reply) override { replies.push_back(reply); }

    engine::Ptr<MeterDevice> device;
    std::vector<std::string> replies;
};
