#include "host/bluetooth/BluetoothChoice.h"

#include "engine/base/Log.h"
#include "host/bluetooth/DemoBluetooth.h"
#include "host/bluetooth/SystemBluetooth.h"

namespace host {

BluetoothChoice::BluetoothChoice(bool isDemo, const QString& kernelAdapters) {
    // DEMO meters that were asked for need no word; in place of an adapter, the terminal says why they are offered.
    if (isDemo) {
        make(true);
        return;
    }
    askForAnyAdapter(
        &_question,
        [this](bool hasAdapter) {
            if (!hasAdapter)
                engine::logWarning("Bluetooth: %s, so DEMO meters stand in for real ones",
                                   Adapter{Adapter::State::Missing}.trouble().c_str());
            make(!hasAdapter);
        },
        kernelAdapters);
}

BluetoothChoice::~BluetoothChoice() = default;

void BluetoothChoice::whenMade(Made made) {
    _made = std::move(made);
    if (isMade())
        _made(_demo);
}

void BluetoothChoice::make(bool isDemo) {
    if (isDemo) {
        auto demo = std::make_unique<DemoBluetooth>();
        _demo = demo.get();
        _bluetooth = std::move(demo);
    } else {
        _bluetooth = std::make_unique<SystemBluetooth>();
    }
    if (_made)
        _made(_demo);
}

} // namespace host
