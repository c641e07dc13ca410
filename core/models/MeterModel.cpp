#include "core/models/MeterModel.h"

#include "core/link/MeterDevice.h"
#include "core/models/MeterScenes.h"
#include "core/text/StringUtils.h"
#include "engine/base/Clock.h"

using namespace btframework;

namespace {

constexpr const char* HEADER =
    "Date,Time,Function,Result,Value,Unit,Value2,Unit2,Noise,Latitude,Longitude,Comment1,Comment2,SerialNo";

/// The fields of a record in the generic data file, as the header names them.
enum Field {
    DATE,
    TIME,
    FUNCTION,
    RESULT,
    VALUE,
    UNIT,
    VALUE2,
    UNIT2,
    NOISE,
    LATITUDE,
    LONGITUDE,
    COMMENT1,
    COMMENT2,
    SERIAL_NO,
};

constexpr std::pair<RecordColumn, Field> RECORD_FIELDS[] = {
    {RECORD_DATE, DATE},           {RECORD_TIME, TIME},         {RECORD_LATITUDE, LATITUDE},
    {RECORD_LONGITUDE, LONGITUDE}, {RECORD_COMMENT1, COMMENT1}, {RECORD_COMMENT2, COMMENT2},
    {RECORD_SERIAL_NO, SERIAL_NO},
};

} // namespace

bool MeterModel::init(const std::string& id, const std::string& name) {
    modelID = id;
    modelName = name;
    header = HEADER;
    return true;
}

BTDevice* MeterModel::createDevice(const std::string& serialNo, const std::string& address) {
    return MeterDevice::create(this, serialNo, address);
}

std::string MeterModel::convertToRecordData(const std::string& line, BTDevice* /*device*/) {
    const std::string prefix = modelName + ",";
    if (!line.starts_with(prefix))
        return {};
    return StringUtils::formatDatetime("%d/%02d/%02d,%02d:%02d:%02d,", engine::Clock::localTime()) +
           line.substr(prefix.size());
}

int MeterModel::getRecordColumnIndex(unsigned column) {
    for (const auto& [id, field] : RECORD_FIELDS) {
        if (id == column)
            return field;
    }
    return NO_FIELD;
}

engine::Scene* MeterModel::createMainScene(BTData* data, int originCode) {
    return createMeterMainScene(data, originCode);
}

engine::Scene* MeterModel::createSubScene(BTData* data, int originCode) {
    return createMeterSubScene(data, originCode);
}
