#pragma once

#include "core/link/BTDeviceDelegate.h"
#include "core/models/ModelDelegate.h"

/// The descriptor of a power meter. The models differ only in id and name.
class MeterModel : public btframework::ModelDelegate, public btframework::BTDeviceDelegate {
public:
    bool init(const std::string& id, const std::string& name);

    btframework::BTDevice* createDevice(const std::string& serialNo, const std::string& address) override;
    /// Puts the local date and time in place of the model name. Empty for a line that does not begin with that name.
    std::string convertToRecordData(const std::string& line, btframework::BTDevice* device) override;

    const btframework::DataListColInfo* getDataListColInfo() override;
    int getRecordColumnIndex(unsigned column) override;

    engine::Scene* createMainScene(btframework::BTData* data, int originCode) override;
    engine::Scene* createSubScene(btframework::BTData* data, int originCode) override;
};

class ZAN5810BT : public MeterModel {
public:
    static ZAN5810BT* create() { return engine::make<ZAN5810BT>("5810", "ZAN5810BT"); }
};

class ZAN5812BT : public MeterModel {
public:
    static ZAN5812BT* create() { return engine::make<ZAN5812BT>("5812", "ZAN5812BT"); }
};
