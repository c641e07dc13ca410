// The datasource's way in for data files.

#include "core/datasets/BTData.h"
#include "core/datasets/DataFile.h"
#include "database/DataKind.h"
#include "database/FileImport.h"

using namespace btframework;

namespace {

using Views = std::vector<std::string_view>;

enum FileField { FILE_DATE, FILE_TIME, FILE_ELAPSED, FILE_FIRST_VALUE };

/// The fields of a line, which keeps them.
void splitFields(std::string_view line, Views& fields) {
    fields.clear();
    for (size_t end; (end = line.find(',')) != std::string_view::npos; line.remove_prefix(end + 1))
        fields.push_back(line.substr(0, end));
    fields.push_back(line);
}

/// The type and the values of a file's row, as its table takes them. False when the row is too short. The samples of
/// a waveform are joined in `samples`.
bool readValues(const DataKind& kind, const Views& fields, Views& values, std::string& samples) {
    const bool isWave = kind.table == Table::WAVE;
    const size_t end = FILE_FIRST_VALUE + (isWave ? size_t(WAVE_RANGE) : schemaOf(kind.table).values.size());
    if (fields.size() < end)
        return false;

    values.assign(1, kind.type);
    values.insert(values.end(), fields.begin() + FILE_FIRST_VALUE, fields.begin() + end);
    if (isWave) {
        values.emplace_back(NO_VALUE_TEXT); // The range, which files do not hold.
        samples.clear();
        for (size_t i = end; i < fields.size(); ++i)
            samples.append(fields[i]).push_back(',');
        values.emplace_back(samples);
    }
    return true;
}

/// The date and the time of a row, as they stand in its line.
std::string_view dateAndTime(const Views& fields) {
    const std::string_view time = fields[FILE_TIME];
    return {fields[FILE_DATE].data(), size_t(time.data() + time.size() - fields[FILE_DATE].data())};
}

} // namespace

ImportResult Datasource::importFile(Data* data) {
    FileImport import(data);
    runInOneCall(import);
    return import.result();
}

bool Datasource::importInto(Table table, Data* data) {
    const DataKind* own = DataKind::named(data->kind);
    FileImport import(data, own && own->table == table ? own : DataKind::of(table, ""));
    return runInOneCall(import);
}

FileImport::FileImport(BTData* data) : FileImport(data, DataKind::named(data->kind)) {}

FileImport::FileImport(BTData* data, const DataKind* kind)
    : _kind(kind), _serial(data->getSerialNo()), _lines(data->path) {
    // The kind and the serial number are what the data set read, and would be wrong for any other file.
    const std::optional<datafile::Stamp> read = data->stampRead();
    if (read && *read != _lines.stampOpened()) {
        _sawAChange = true;
        endWith(ImportResult::Failed);
    }
}

bool FileImport::step(Datasource& datasource) {
    // The rows of a step go in as one transaction, which costs about what a single row would. None of them is stored
    // until the commit, so a kill meanwhile leaves the rows of the steps before, which the next clearing removes.
    bool goesOn = true;
    const std::int64_t start = _lines.position();
    for (std::int64_t lines = 0; goesOn && _lines.position() - start + lines * LINE_COST < BYTES_PER_STEP; ++lines)
        goesOn = readLine(datasource);
    if (!std::exchange(_inTransaction, false))
        return goesOn;
    // Those that were stored before a failed insert are kept, as a row alone would have been.
    if (!datasource.commitRows()) {
        _uncommitted = 0;
        goesOn = endWith(ImportResult::Failed);
    }
    _result.rows += std::exchange(_uncommitted, 0);
    return goesOn;
}

/// Reads the next line, and stores it when it is a good row. Says whether anything is left.
bool FileImport::readLine(Datasource& datasource) {
    if (_done)
        return false;
    const std::optional<std::string_view> line = _lines.next();
    if (!line && !_lines.atEnd()) // part of a line too long to be a row
        return true;
    if (!line) {
        _sawAChange = !_lines.isAsOpened();
        return endWith(_atRows && !_lines.failed() && !_sawAChange ? ImportResult::Done : ImportResult::Failed);
    }
    if (!_atRows) {
        _atRows = line->starts_with(datafile::TITLES_PREFIX);
        // A file of a kind that has no table is read no further: it is sound as far as can be told, and holds
        // nothing that a table takes.
        if (_atRows && !_kind)
            return endWith(ImportResult::UnknownKind);
        return true;
    }
    // The last line of a file that was cut short is likely to end in the middle of a value, which would read as
    // another number.
    if (!_lines.lastLineEnded())
        return true;
    return storeRow(datasource, *line) || endWith(ImportResult::Failed);
}

/// False when the row could not be stored.
bool FileImport::storeRow(Datasource& datasource, std::string_view line) {
    splitFields(line, _fields);
    if (!readValues(*_kind, _fields, _values, _samples))
        return true;
    const std::optional<RecordTime> time = parseDateTime(dateAndTime(_fields));
    if (!time)
        return true;
    if (!_inTransaction && !(_inTransaction = datasource.beginRows()))
        return false;
    if (!datasource.insert(_kind->table, _serial, *time, _values))
        return false;
    ++_uncommitted;
    return true;
}

bool FileImport::endWith(ImportResult::Status status) {
    _result.status = status;
    _done = true;
    return false;
}
