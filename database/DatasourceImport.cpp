// The datasource's way in for data files.

#include "core/datasets/BTData.h"
#include "core/datasets/DataFile.h"
#include "core/text/StringUtils.h"
#include "database/DataKind.h"
#include "database/FileImport.h"
#include "engine/runtime/Slices.h"

using namespace btframework;

namespace {

using Fields = Datasource::Fields;

enum FileField { FILE_DATE, FILE_TIME, FILE_ELAPSED, FILE_FIRST_VALUE };

/// The type and the values of a file's row, as its table takes them. False when the row is too short.
bool readValues(const DataKind& kind, const Fields& fields, Fields& values) {
    const bool isWave = kind.table == Table::WAVE;
    const size_t end = FILE_FIRST_VALUE + (isWave ? size_t(WAVE_RANGE) : schemaOf(kind.table).values.size());
    if (fields.size() < end)
        return false;

    values.assign(1, kind.type);
    values.insert(values.end(), fields.begin() + FILE_FIRST_VALUE, fields.begin() + end);
    if (isWave) {
        values.emplace_back(NO_VALUE_TEXT); // The range, which files do not hold.
        std::string& samples = values.emplace_back();
        for (size_t i = end; i < fields.size(); ++i)
            samples += fields[i] + ",";
    }
    return true;
}

} // namespace

ImportResult Datasource::importFile(Data* data) {
    FileImport import(data);
    engine::Slices::finish([&] { return import.step(*this); });
    return import.result();
}

bool Datasource::importInto(Table table, Data* data) {
    const DataKind* own = DataKind::named(data->kind);
    FileImport import(data, own && own->table == table ? own : DataKind::of(table, ""));
    engine::Slices::finish([&] { return import.step(*this); });
    return import.result().status == ImportResult::Done;
}

FileImport::FileImport(BTData* data) : FileImport(data, DataKind::named(data->kind)) {}

FileImport::FileImport(BTData* data, const DataKind* kind)
    : _kind(kind), _serial(data->getSerialNo()), _path(data->path), _stamp(datafile::stampOf(_path)), _lines(_path) {}

bool FileImport::step(Datasource& datasource) {
    if (_done)
        return false;
    const std::optional<std::string_view> line = _lines.next();
    if (!line && !_lines.atEnd()) // part of a line too long to be a row
        return true;
    if (!line) {
        _sawAChange = datafile::stampOf(_path) != _stamp;
        return finish(_atRows && !_lines.failed() && !_sawAChange ? ImportResult::Done : ImportResult::Failed);
    }
    if (!_atRows) {
        _atRows = line->starts_with(datafile::TITLES_PREFIX);
        // A file of a kind that has no table is read no further: it is sound as far as can be told, and holds
        // nothing that a table takes.
        if (_atRows && !_kind)
            return finish(ImportResult::UnknownKind);
        return true;
    }
    // The last line of a file that was cut short is likely to end in the middle of a value, which would read as
    // another number.
    if (!_lines.lastLineEnded())
        return true;
    return storeRow(datasource, *line) || finish(ImportResult::Failed);
}

/// False when the row could not be stored.
bool FileImport::storeRow(Datasource& datasource, std::string_view line) {
    StringUtils::split(std::string(line), ",", _fields);
    if (!readValues(*_kind, _fields, _values))
        return true;
    const std::optional<RecordTime> time = parseDateTime(_fields[FILE_DATE] + "," + _fields[FILE_TIME]);
    if (!time)
        return true;
    if (!datasource.doInsert(schemaOf(_kind->table).insert, _serial, *time, _values))
        return false;
    ++_result.rows;
    return true;
}

bool FileImport::finish(ImportResult::Status status) {
    _result.status = status;
    _done = true;
    return false;
}
