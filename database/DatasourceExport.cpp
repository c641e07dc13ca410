// The datasource's way out for data files.

#include "core/bridge/NativeInterface.h"
#include "core/data/BTData.h"
#include "core/data/DataFile.h"
#include "database/Columns.h"
#include "database/DataKind.h"
#include "database/Datasource.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

using namespace btframework;

namespace {

/// All that comes before the rows.
std::string headOf(const std::string& modelName, const Selection& selection, const std::string& comment,
                   const BTData& data) {
    const DataKind* kind = DataKind::of(selection.table, selection.type);
    const bool isHarmonics = selection.table == Table::HARM || selection.table == Table::HARM_MMA;

    datafile::Head head{modelName, selection.serial, data.getAddress(), kind ? kind->name : "", comment};
    if (isHarmonics)
        head.extInfo = data.extInfo;
    if (isHarmonics && !kind) // The titles would have to name the unit.
        return head.forReadings();
    return head.forReadings() + datafile::TITLES_PREFIX + schemaOf(selection.table).titles(selection.type) +
           datafile::LINE_END;
}

void appendValues(std::string& text, const Statement& row, const TableSchema& table) {
    const bool isWave = table.id == Table::WAVE;
    const int count = isWave ? int(WAVE_RANGE) : int(table.values.size());
    for (int i = 0; i < count; ++i)
        text.append(columnString(row, FIRST_VALUE_COLUMN + i)).push_back(',');
    if (!isWave)
        return;
    for (const float sample : columnSamples(row, FIRST_VALUE_COLUMN + int(WAVE_DATA)))
        text.append(numberText(sample)).push_back(',');
}

} // namespace

bool Datasource::exportFile(const Selection& selection, Text fileName, Text comment, Data* data) {
    const BusyScope scope(busy);
    if (!datafile::isValidName(fileName)) {
        engine::logWarning("\"%s\" is no name for a data file", fileName.c_str());
        return false;
    }
    if (!storeWaitingRows()) // A file without them would pass for the whole measurement.
        return false;

    const TableSchema& table = schemaOf(selection.table);
    std::string text = headOf(_modelName, selection, comment, *data);
    std::optional<RecordTime> firstTime;
    const bool complete = forEachRow(selection, table.select, [&](const Statement& row) {
        const RecordTime time = row.integer(TIME_COLUMN);
        if (!firstTime)
            firstTime = time;
        text += formatDateTime(time);
        text += formatElapsed(time - *firstTime);
        appendValues(text, row, table);
        text += datafile::LINE_END;
    });

    if (!complete || !engine::Files::createDirectory(data->pathOf("")) ||
        !NativeInterface::writeToFile(text, data->pathOf(fileName)))
        return false;
    data->refresh(true);
    return true;
}

bool Datasource::exportRMS(Text serial, Text type, std::int64_t afterSeq, int, int interval, Text fileName,
                           Text comment, Data* data) {
    return exportFile({Table::RMS, serial, type, afterSeq, interval}, fileName, comment, data);
}

bool Datasource::exportRMS_MMA(Text serial, Text type, std::int64_t afterSeq, int, int interval, Text fileName,
                               Text comment, Data* data) {
    return exportFile({Table::RMS_MMA, serial, type, afterSeq, interval}, fileName, comment, data);
}

bool Datasource::exportWAVE(Text serial, Text type, std::int64_t afterSeq, Text fileName, Text comment, Data* data) {
    return exportFile({Table::WAVE, serial, type, afterSeq}, fileName, comment, data);
}

bool Datasource::exportWATT(Text serial, Text, Text wiring, std::int64_t afterSeq, int, int interval, Text fileName,
                            Text comment, Data* data) {
    return exportFile({Table::WATT, serial, wiring, afterSeq, interval}, fileName, comment, data);
}

bool Datasource::exportWATT_UNB(Text serial, Text, Text wiring, std::int64_t afterSeq, int, int interval, Text fileName,
                                Text comment, Data* data) {
    return exportFile({Table::WATT_UNB, serial, wiring, afterSeq, interval}, fileName, comment, data);
}

bool Datasource::exportWATT_MMA(Text serial, Text, Text wiring, std::int64_t afterSeq, int, int interval, Text fileName,
                                Text comment, Data* data) {
    return exportFile({Table::WATT_MMA, serial, wiring, afterSeq, interval}, fileName, comment, data);
}

bool Datasource::exportHARM(Text serial, Text type, std::int64_t afterSeq, int, int interval, Text fileName,
                            Text comment, Data* data) {
    return exportFile({Table::HARM, serial, type, afterSeq, interval}, fileName, comment, data);
}

bool Datasource::exportHARM_MMA(Text serial, Text type, std::int64_t afterSeq, int, int interval, Text fileName,
                                Text comment, Data* data) {
    return exportFile({Table::HARM_MMA, serial, type, afterSeq, interval}, fileName, comment, data);
}
