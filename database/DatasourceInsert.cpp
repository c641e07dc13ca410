// The datasource's way in for record lines.

#include "core/text/StringUtils.h"
#include "database/Datasource.h"
#include "database/RecordLine.h"

#include <sqlite3.h>

namespace {

using Fields = Datasource::Fields;

/// An hour of a reading a second.
constexpr size_t MOST_WAITING_ROWS = 3600;

bool hasMode(const Fields& fields, const char* mode) {
    return fieldOrEmpty(fields, MODE_FIELD) == mode;
}

// A row refused with one of these is kept by `store` for another try, while a row refused with
// another status is given up.
bool lacksRoom(int status) {
    return status == SQLITE_FULL || status == SQLITE_IOERR;
}

} // namespace

// Picks the insert by the function name, and for some functions by the mode after it. False does
// not have to mean that the record is gone: a row that waits for room gives false too, and
// `storage` tells the two apart.
bool Datasource::add(Text serial, Text recordLine) {
    const Fields fields = btframework::StringUtils::split(recordLine);
    const std::string function = fieldOrEmpty(fields, FUNCTION_FIELD);
    if (function == "ACA" || function == "ACV")
        return insertRMS(serial, &fields);
    // Must be asked before the plain WATT below, which has the same function name and would take
    // these records as well.
    if (function == "WATT" && UnbalancedSteps::isUnbalanced(fieldOrEmpty(fields, FIRST_DATA_FIELD)))
        return insertWATT_UNB(serial, &fields);
    if (function == "WATT")
        return insertWATT(serial, &fields);
    if (function == "HARM")
        return insertHARM(serial, &fields);
    return function == "PHASE" && insertPHASE(serial, &fields);
}

bool Datasource::insertRMS(Text serial, const Fields* fields) {
    if (hasMode(*fields, "WAVE"))
        return insertWAVE(serial, fields);
    return hasMode(*fields, "MMA") ? insertRMS_MMA(serial, fields) : insertFields(Table::RMS, serial, *fields);
}

bool Datasource::insertRMS_MMA(Text serial, const Fields* fields) {
    return insertFields(Table::RMS_MMA, serial, *fields);
}

bool Datasource::insertWATT(Text serial, const Fields* fields) {
    return hasMode(*fields, "MMA") ? insertWATT_MMA(serial, fields) : insertFields(Table::WATT, serial, *fields);
}

bool Datasource::insertWATT_MMA(Text serial, const Fields* fields) {
    return insertFields(Table::WATT_MMA, serial, *fields);
}

bool Datasource::insertHARM(Text serial, const Fields* fields) {
    return hasMode(*fields, "MMA") ? insertHARM_MMA(serial, fields) : insertFields(Table::HARM, serial, *fields);
}

bool Datasource::insertHARM_MMA(Text serial, const Fields* fields) {
    return insertFields(Table::HARM_MMA, serial, *fields);
}

bool Datasource::insertPHASE(Text serial, const Fields* fields) {
    return insertFields(Table::PHASE, serial, *fields);
}

bool Datasource::insertWAVE(Text serial, const Fields* fields) {
    const Fields& record = *fields;
    // The lines below index the fields and dereference the time and the samples without a test of
    // their own, so they rely on this check.
    if (!holdsReading(Table::WAVE, record))
        return false;
    const std::vector<Column>& columns = schemaOf(Table::WAVE).values;
    // The type goes first and the samples last, the same layout that `readValues` gives a waveform
    // from a file.
    Fields values = {record[FUNCTION_FIELD], columns[WAVE_F].withoutUnit(record[WAVE_F_FIELD]),
                     columns[WAVE_RMS].withoutUnit(record[WAVE_RMS_FIELD]),
                     columns[WAVE_RANGE].withoutUnit(record[WAVE_RANGE_FIELD]), *waveformSamples(record)};
    return store({Table::WAVE, serial, *recordTimeOf(record), std::move(values)});
}

bool Datasource::insertWATT_UNB(Text serial, const Fields* fields) {
    const std::optional<RecordTime> time = recordTimeOf(*fields);
    // Asked before `take`, so that a record without a time does not move the steps on.
    if (!time)
        return false;
    UnbalancedSteps& steps = _measurement.unbalanced;
    // Standby counts as success although nothing is stored yet: the record was taken, and the row
    // follows with a later one. Every other outcome but Row is a failure.
    if (const auto outcome = steps.take(*fields); outcome != UnbalancedSteps::Outcome::Row)
        return outcome == UnbalancedSteps::Outcome::Standby;

    Fields values = {(*fields)[FIRST_DATA_FIELD]};
    values.insert(values.end(), steps.values().begin(), steps.values().end());
    return store({Table::WATT_UNB, serial, *time, std::move(values)});
}

/// For the tables whose values stand in the record line one after the other.
bool Datasource::insertFields(Table table, Text serial, const Fields& fields) {
    if (!holdsReading(table, fields))
        return false;
    const TableSchema& schema = schemaOf(table);
    // Moves on by one field per column, so the schema has to list its columns in the order of the
    // record line. With a first field of 3 and two columns, fields 3 and 4 are read.
    size_t field = schema.firstValueField();

    Fields values;
    if (schema.typeColumn)
        values.push_back(fields[schema.typeField]);
    for (const Column& column : schema.values)
        values.push_back(column.withoutUnit(fields[field++]));
    return store({table, serial, *recordTimeOf(fields), std::move(values)});
}

// Rows that wait go in before the new one, which keeps them in the order of their arrival. If they
// still find no room, the new row is not tried and joins the queue behind them.
bool Datasource::store(Row row) {
    if (storeWaitingRows() && insertRow(row)) {
        _measurement.lostRows = false;
        return true;
    }
    // `_lastStatus` is that of the insert that has just failed, so no other insert may come
    // between. With 3600 rows waiting, the next one is dropped and marked as lost.
    if (lacksRoom(_lastStatus) && _measurement.waitingForRoom.size() < MOST_WAITING_ROWS)
        _measurement.waitingForRoom.push_back(std::move(row));
    else
        _measurement.lostRows = true;
    return false;
}

Storage Datasource::storage() const {
    // A loss outranks waiting rows, and is reported until `store` next succeeds.
    if (_measurement.lostRows)
        return Storage::Lost;
    return _measurement.waitingForRoom.empty() ? Storage::Stored : Storage::Held;
}

/// False while there is still no room.
bool Datasource::storeWaitingRows() {
    // A row leaves the queue only after its insert was tried, so a stop for lack of room keeps it
    // at the front. Without a database the queue stays as it is.
    for (auto& waiting = _measurement.waitingForRoom; _db && !waiting.empty(); waiting.pop_front()) {
        if (!insertRow(waiting.front()) && lacksRoom(_lastStatus))
            return false;
    }
    return true;
}

bool Datasource::insertRow(const Row& row) {
    // The views point into the strings of `row`, which has to outlive the insert.
    const std::vector<std::string_view> values(row.values.begin(), row.values.end());
    return insert(row.table, row.serial, row.time, values);
}
