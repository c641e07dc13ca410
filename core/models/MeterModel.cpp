/*
 * Describes a meter model to the generic screens: the layout of its data file, the columns of its
 * record list, and the device and scenes that belong to it. A received line becomes a record by
 * trading the model name for the date and time, which fill the first two fields of the header. The
 * screens then ask by their own codes where a field stands and get its index in the split record.
 * Devices and scenes come from their own factories.
 */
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
    // Positions count from 0 and must follow the order of HEADER, so a column inserted there needs
    // its place here too.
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

// The keys are the framework's codes, not the ColumnId numbers below: 20 means the time here but
// the wiring there.
constexpr std::pair<RecordColumn, Field> RECORD_FIELDS[] = {
    {RECORD_DATE, DATE},           {RECORD_TIME, TIME},         {RECORD_LATITUDE, LATITUDE},
    {RECORD_LONGITUDE, LONGITUDE}, {RECORD_COMMENT1, COMMENT1}, {RECORD_COMMENT2, COMMENT2},
    {RECORD_SERIAL_NO, SERIAL_NO},
};

enum ColumnId {
    NO_COLUMN = 0,
    DATETIME_COLUMN = 10,
    WIRING_COLUMN = 20,
    RESULT_COLUMN = 30,
    VALUE_COLUMN = 40,
    LOCATION_COLUMN = 50,
    COMMENT1_COLUMN = 60,
    COMMENT2_COLUMN = 70,
    SERIAL_NO_COLUMN = 80,
};

// The row with the null key must stay last, since rowsOf counts rows until it meets one.
constexpr DataListColInfo COLUMNS[] = {
    {"datalist.datetime", 1.0f, DataListColInfo::CENTER, DATETIME_COLUMN, true},
    {"datalist.wiring", 0.6f, DataListColInfo::CENTER, WIRING_COLUMN, true},
    {"datalist.result", 0.8f, DataListColInfo::CENTER, RESULT_COLUMN, true},
    {"datalist.value", 1.5f, DataListColInfo::CENTER, VALUE_COLUMN, true},
    {"datalist.location", 0.8f, DataListColInfo::CENTER, LOCATION_COLUMN, true},
    {"datalist.comment1", 1.0f, DataListColInfo::LEFT, COMMENT1_COLUMN, true},
    {"datalist.comment2", 1.0f, DataListColInfo::LEFT, COMMENT2_COLUMN, true},
    {"datalist.serialno", 0.8f, DataListColInfo::CENTER, SERIAL_NO_COLUMN, false},
    {nullptr, 0, DataListColInfo::CENTER, NO_COLUMN, false},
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
    // The comma belongs to the prefix, so a longer name that merely begins alike does not match.
    // "ZAN5810BT,ACV" received at 07:08:09 on 5 March 2024 gives "2024/03/05,07:08:09,ACV".
    const std::string prefix = modelName + ",";
    if (!line.starts_with(prefix))
        return {};
    return StringUtils::formatDatetime("%d/%02d/%02d,%02d:%02d:%02d,", engine::Clock::localTime()) +
           line.substr(prefix.size());
}

const DataListColInfo* MeterModel::getDataListColInfo() {
    return COLUMNS;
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
