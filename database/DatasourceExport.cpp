// The datasource's way out for data files.

#include "core/bridge/PendingFile.h"
#include "core/datasets/BTData.h"
#include "core/datasets/DataFile.h"
#include "database/Columns.h"
#include "database/DataKind.h"
#include "database/Datasource.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <optional>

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
        text.append(sampleText(sample)).push_back(',');
}

/// The time that a row is written with: the end of its bucket, as the selects give it.
RecordTime bucketOf(const TableSchema& table, RecordTime time, int interval) {
    return table.hasBuckets() ? (time + interval - 1) / interval * interval : time;
}

/// A row of the series that is written.
struct Candidate {
    std::int64_t seq;
    RecordTime time;
};

/// Whether the series' next row begins another bucket than the row before it, as the selects tell: one of a later
/// bucket time, or one where the clock was set back.
bool beginsBucket(const TableSchema& table, const Candidate& before, const Candidate& next, int interval) {
    return next.time < before.time || bucketOf(table, next.time, interval) != bucketOf(table, before.time, interval);
}

} // namespace

/// The rows are chosen first, by reading only the few columns that choose them, in pieces of rows in the order they
/// were stored; then the chosen ones are read whole and written, a few at a time. Nothing is held open between steps,
/// so the datasource may store rows meanwhile, and no write of its waits for the export.
class Datasource::Export : public DataExport {
public:
    /// At the pace of the job that runs its steps: across frames the steps after the last row only ask whether the
    /// file has reached its place, so that none waits for the disk; in one call the last waits for it instead.
    Export(Datasource& source, const Selection& selection, Text fileName, Text comment, Data* data,
           btframework::PendingFile::Pace pace, OlderFile older = OlderFile::Replaced);
    ~Export() override { end(false); }

    bool step() override;
    bool succeeded() const override { return _phase == Phase::Written; }

private:
    /// Once the rows are written, where the file stands is the file's own to tell. Once it is in place, the data set
    /// reads it again.
    enum class Phase { Choosing, Writing, Reading, Written, Failed };

    /// So many rows are looked at to choose rows in one step.
    static constexpr int ROWS_TO_CHOOSE = 1024;
    /// So many values are written in one step, which is 32 rows of the widest table.
    static constexpr size_t VALUES_TO_WRITE = 8192;
    /// The file is written in pieces of about this size.
    static constexpr size_t PIECE = 64 * 1024;

    bool begin(Datasource& source, Text fileName, Text comment, OlderFile older);
    bool choose(Datasource& source);
    bool write(Datasource& source);
    void writeRow(const Statement& row);
    /// Gives the file what has been written so far.
    bool handOnText();
    /// Once the file is no longer on its way: has the data set read it again where it is in place, and else ends.
    bool settled(FileState file);
    /// Lets the datasource go, with the file in place or dropped.
    bool end(bool written);

    std::weak_ptr<Datasource*> _source;
    Selection _selection;
    const TableSchema& _table;
    engine::Ptr<Data> _data;
    bool _wasBusy;
    Phase _phase = Phase::Choosing;

    std::int64_t _lastSeq = -1; ///< The newest row when the export began. Later ones are not written.
    std::int64_t _chosenUpTo;   ///< The rows up to this one have been looked at.
    /// Of the bucket of the row looked at last. It is chosen once the series' next row begins another bucket.
    std::optional<Candidate> _newestOfBucket;
    std::vector<std::int64_t> _rows; ///< The chosen ones, in the order they were stored.
    size_t _written = 0;

    std::string _text; ///< What is yet to be handed to the file.
    std::optional<RecordTime> _firstTime;
    btframework::PendingFile _file; ///< Knows the pace.
};

Datasource::Export::Export(Datasource& source, const Selection& selection, Text fileName, Text comment, Data* data,
                           btframework::PendingFile::Pace pace, OlderFile older)
    : _source(source._self), _selection(selection), _table(schemaOf(selection.table)), _data(data),
      _wasBusy(std::exchange(source.busy, true)), _chosenUpTo(selection.afterSeq), _file(pace) {
    _selection.interval = std::max(_selection.interval, 1);
    if (!begin(source, fileName, comment, older))
        end(false);
}

bool Datasource::Export::begin(Datasource& source, Text fileName, Text comment, OlderFile older) {
    if (!datafile::isValidName(fileName)) {
        engine::logWarning("\"%s\" is no name for a data file", fileName.c_str());
        return false;
    }
    if (!source.storeWaitingRows()) // A file without them would pass for the whole measurement.
        return false;
    if (!engine::Files::createDirectory(_data->pathOf("")) || !_file.begin(_data->pathOf(fileName), older))
        return false;
    _text = headOf(source._modelName, _selection, comment, *_data);

    if (!_table.hasBuckets()) {
        // Of the waveforms only the newest is written, and it is known at once.
        Statement probe(source._db, _table.probe.c_str());
        probe.bind(_selection.afterSeq);
        probe.bind(_selection.serial);
        probe.bind(_selection.type);
        if (probe.step())
            _rows.push_back(probe.integer(SEQ_COLUMN));
        _phase = Phase::Writing;
        return source.check(probe.status(), _table.probe.c_str());
    }
    const std::string newest = "select max(SEQ) from " + _table.name;
    Statement query(source._db, newest.c_str());
    if (query.step())
        _lastSeq = query.integer(0); // 0 for none, since the numbers begin at 1.
    return source.check(query.status(), newest.c_str());
}

bool Datasource::Export::step() {
    if (_phase == Phase::Written || _phase == Phase::Failed)
        return false;
    // A long file takes many steps to count.
    if (_phase == Phase::Reading)
        return _data->readSome() || end(true);
    // The disk takes tens of milliseconds to make a file safe, which no frame can wait for. Once committed, the file
    // needs nothing of the datasource.
    if (const FileState file = _file.settle(); file != FileState::Open)
        return settled(file);
    const std::shared_ptr<Datasource*> source = _source.lock();
    if (!source)
        return end(false);
    if (!(_phase == Phase::Choosing ? choose(**source) : write(**source)))
        return end(false);
    if (_phase == Phase::Writing && _written == _rows.size()) {
        if (!handOnText())
            return end(false);
        return settled(_file.commitAndSettle());
    }
    return true;
}

bool Datasource::Export::choose(Datasource& source) {
    const std::string text = engine::format("select SEQ, TIMESTAMP, SERIAL%s%s from %s where SEQ > ? and SEQ <= ? "
                                            "order by SEQ limit %d",
                                            _table.typeColumn ? ", " : "", _table.typeColumn ? _table.typeColumn : "",
                                            _table.name.c_str(), ROWS_TO_CHOOSE);
    Statement query(source._db, text.c_str());
    query.bind(_chosenUpTo);
    query.bind(_lastSeq);
    int looked = 0;
    for (; query.step(); ++looked) {
        _chosenUpTo = query.integer(SEQ_COLUMN);
        if (query.text(2) != _selection.serial || (_table.typeColumn && query.text(3) != _selection.type))
            continue;
        const Candidate row{_chosenUpTo, query.integer(TIME_COLUMN)};
        if (_newestOfBucket && beginsBucket(_table, *_newestOfBucket, row, _selection.interval))
            _rows.push_back(_newestOfBucket->seq);
        _newestOfBucket = row;
    }
    if (!source.check(query.status(), text.c_str()))
        return false;
    if (looked < ROWS_TO_CHOOSE) {
        if (_newestOfBucket)
            _rows.push_back(_newestOfBucket->seq);
        _phase = Phase::Writing;
    }
    return true;
}

bool Datasource::Export::write(Datasource& source) {
    // Across frames the disk is given time to catch up; a call that does it all at once hands on everything.
    if (!_file.isReadyForMore())
        return true;
    // The chosen rows of a step lie close together, so that a step reads few others.
    const size_t most = std::max<size_t>(VALUES_TO_WRITE / _table.values.size(), 1);
    const size_t first = _written;
    size_t last = first;
    while (last < _rows.size() && last - first < most && _rows[last] - _rows[first] < std::int64_t(4 * most))
        ++last;
    if (last == first)
        return true;

    std::string text = "select SEQ, TIMESTAMP";
    for (const Column& column : _table.values)
        text += ", " + column.name;
    text += " from " + _table.name + " where SEQ >= ? and SEQ <= ? order by SEQ";
    Statement query(source._db, text.c_str());
    query.bind(_rows[first]);
    query.bind(_rows[last - 1]);
    while (_written < last && query.step()) {
        if (query.integer(SEQ_COLUMN) == _rows[_written]) {
            writeRow(query);
            ++_written;
        }
    }
    // A chosen row that is not found was deleted meanwhile, and a file without it would pass for the whole measurement.
    if (!source.check(query.status(), text.c_str()) || _written != last)
        return false;
    return _text.size() < PIECE || handOnText();
}

void Datasource::Export::writeRow(const Statement& row) {
    const RecordTime time = bucketOf(_table, row.integer(TIME_COLUMN), _selection.interval);
    if (!_firstTime)
        _firstTime = time;
    _text += formatDateTime(time);
    _text += formatElapsed(time - *_firstTime);
    appendValues(_text, row, _table);
    _text += datafile::LINE_END;
}

bool Datasource::Export::handOnText() {
    const bool handed = _file.append(_text);
    _text.clear();
    return handed;
}

bool Datasource::Export::settled(FileState file) {
    if (file == FileState::Settling)
        return true;
    if (file != FileState::Settled)
        return end(false);
    _data->beginRefresh(/*force=*/true);
    _phase = Phase::Reading;
    return true;
}

bool Datasource::Export::end(bool written) {
    if (_phase == Phase::Written || _phase == Phase::Failed)
        return false;
    _phase = written ? Phase::Written : Phase::Failed;
    _file.abandon();
    if (const auto source = _source.lock())
        (*source)->busy = _wasBusy;
    return false;
}

std::unique_ptr<DataExport> Datasource::beginExport(const Selection& selection, Text fileName, Text comment, Data* data,
                                                    OlderFile older) {
    return std::make_unique<Export>(*this, selection, fileName, comment, data,
                                    btframework::PendingFile::Pace::AcrossFrames, older);
}

bool Datasource::exportFile(const Selection& selection, Text fileName, Text comment, Data* data) {
    Export running(*this, selection, fileName, comment, data, btframework::PendingFile::Pace::InOneCall);
    return runInOneCall(running);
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
