#include "core/models/MeterModel.h"

#include "core/app/Display.h"
#include "core/app/Fonts.h"
#include "core/link/MeterDevice.h"
#include "core/models/MeterScenes.h"
#include "core/text/LocalizedString.h"
#include "core/text/StringUtils.h"
#include "engine/base/Clock.h"
#include "engine/engine.h"

using namespace btframework;
using namespace engine;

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

constexpr const char* NO_COORDINATE = "-";

// The generic screens' cells and views are in plain design units, whatever the UI scale.
constexpr Size DISPLAY_SIZE{480, 704};
constexpr float CELL_FONT_SIZE = 16;
constexpr float DATETIME_FONT_SIZE = 14;
constexpr float FUNCTION_FONT_SIZE = 48;
constexpr float FUNCTION_RISE = 65; ///< Above the middle of the record view.
constexpr float RESULT_FONT_SIZE_PORTRAIT = 60;
constexpr float RESULT_FONT_SIZE_LANDSCAPE = 54;

bool has(const ModelDelegate::Fields& fields, Field field) {
    return field < std::ssize(fields);
}

std::string textOf(const ModelDelegate::Fields& fields, Field field) {
    return has(fields, field) ? fields[field] : "";
}

bool hasLocation(const ModelDelegate::Fields& fields) {
    return has(fields, LONGITUDE) && fields[LATITUDE] != NO_COORDINATE && fields[LONGITUDE] != NO_COORDINATE;
}

std::string cellText(const ModelDelegate::Fields& fields, int columnId) {
    switch (columnId) {
    case DATETIME_COLUMN:
        return has(fields, TIME) ? fields[DATE] + "\n" + fields[TIME] : "";
    case WIRING_COLUMN:
        return textOf(fields, FUNCTION);
    case RESULT_COLUMN:
        return textOf(fields, RESULT);
    case VALUE_COLUMN:
        return has(fields, UNIT) ? fields[VALUE] + " " + fields[UNIT] : "";
    case LOCATION_COLUMN:
        return localized(hasLocation(fields) ? "datalist.with" : "datalist.without");
    case COMMENT1_COLUMN:
        return textOf(fields, COMMENT1);
    case COMMENT2_COLUMN:
        return textOf(fields, COMMENT2);
    case SERIAL_NO_COLUMN:
        return textOf(fields, SERIAL_NO);
    default:
        return {};
    }
}

TextStyle cellStyle(const DataListColInfo& column, Size size) {
    constexpr Vec2 ALIGNMENTS[] = {Align::Left, Align::Center, Align::Right};
    const bool isComment = column.columnId == COMMENT1_COLUMN || column.columnId == COMMENT2_COLUMN;
    return {.font = FONT_REGULAR,
            .size = column.columnId == DATETIME_COLUMN ? DATETIME_FONT_SIZE : CELL_FONT_SIZE,
            .box = size,
            .align = ALIGNMENTS[column.hAlign],
            .overflow = isComment ? Overflow::WrapAndShrink : Overflow::Shrink};
}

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
    return StringUtils::formatDatetime("%d/%02d/%02d,%02d:%02d:%02d,", Clock::localTime()) + line.substr(prefix.size());
}

Node* MeterModel::createDisplay(const std::string& /*record*/, bool /*flag*/, bool /*blinkPhase*/, float /*elapsed*/) {
    return Layout::create(DISPLAY_SIZE);
}

const DataListColInfo* MeterModel::getDataListColInfo() {
    return COLUMNS;
}

Label* MeterModel::createDataListContent(const Fields& fields, const DataListColInfo* column, const Size& size) {
    const std::string text = cellText(fields, column->columnId);
    return text.empty() ? nullptr : Label::create(text, cellStyle(*column, size));
}

Layout* MeterModel::createMeasDetail(const Fields& fields, const Size& size) {
    const TextStyle functionStyle{.font = FONT_MEDIUM, .size = FUNCTION_FONT_SIZE, .color = BLACK};
    const TextStyle resultStyle{.font = FONT_MEDIUM,
                                .size = isPortrait() ? RESULT_FONT_SIZE_PORTRAIT : RESULT_FONT_SIZE_LANDSCAPE,
                                .color = BLACK,
                                .box = size,
                                .align = Align::Center,
                                .overflow = Overflow::Shrink};

    auto* view = Layout::create(size);
    view->addChild(Label::create(textOf(fields, FUNCTION), functionStyle), {0, size.height / 2 + FUNCTION_RISE},
                   Anchor::Left);
    view->addChild(Label::create(textOf(fields, RESULT), resultStyle), size.center());
    return view;
}

int MeterModel::getRecordColumnIndex(unsigned column) {
    for (const auto& [id, field] : RECORD_FIELDS) {
        if (id == column)
            return field;
    }
    return NO_FIELD;
}

Scene* MeterModel::createMainScene(BTData* data, int originCode) {
    return createMeterMainScene(data, originCode);
}

Scene* MeterModel::createSubScene(BTData* data, int originCode) {
    return createMeterSubScene(data, originCode);
}
