// The datasource's way in for data files.

#include "core/data/BTData.h"
#include "core/data/DataFile.h"
#include "core/text/StringUtils.h"
#include "database/DataKind.h"
#include "database/Datasource.h"
#include "engine/base/Files.h"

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
    const DataKind* kind = DataKind::named(data->kind);
    return kind ? importAs(*kind, data) : ImportResult{ImportResult::UnknownKind};
}

bool Datasource::importInto(Table table, Data* data) {
    const DataKind* own = DataKind::named(data->kind);
    const DataKind* kind = own && own->table == table ? own : DataKind::of(table, "");
    return kind && importAs(*kind, data).status == ImportResult::Done;
}

ImportResult Datasource::importAs(const DataKind& kind, Data* data) {
    const std::string bytes = engine::Files::read(data->path).value_or("");
    datafile::LineReader lines(bytes);
    if (!lines.skipToRows())
        return {ImportResult::Failed};

    const std::string serial = data->getSerialNo();
    std::int64_t rows = 0;
    Fields fields;
    Fields values;
    while (const auto line = lines.next()) {
        StringUtils::split(std::string(*line), ",", fields);
        if (!readValues(kind, fields, values))
            continue;
        const std::optional<RecordTime> time = parseDateTime(fields[FILE_DATE] + "," + fields[FILE_TIME]);
        if (!time)
            continue;
        if (!doInsert(schemaOf(kind.table).insert, serial, *time, values))
            return {ImportResult::Failed, rows};
        ++rows;
    }
    return {ImportResult::Done, rows};
}
