#include "core/datasets/Rewrite.h"

#include "core/bridge/NativeInterface.h"
#include "core/models/ModelManager.h"
#include "engine/base/Files.h"

#include <iterator>
#include <utility>

namespace btframework {
namespace {

/// Lines of the old file's head looked at in one step, unless they are long.
constexpr int LINES_PER_STEP = 4096;
constexpr std::int64_t BYTES_PER_STEP = std::int64_t{4} << 20;
/// The rows are copied in pieces of this size, one a step.
constexpr size_t PIECE = size_t{256} << 10;

std::string numberedRecords(const std::string& modelName, const BTDataRipository& records) {
    const ModelDelegate* model = ModelManager::getModel(modelName);
    std::string text = datafile::RECORD_TITLES_PREFIX + (model ? model->header : std::string()) + datafile::LINE_END;
    for (size_t i = 0; i < records.size(); ++i)
        text += std::to_string(i + 1) + "," + records[i] + datafile::LINE_END;
    return text;
}

} // namespace

BTData::Rewrite::Rewrite(BTData& data, const std::string& name, std::optional<std::string> comment,
                         PendingFile::Pace pace)
    : _data(&data), _name(name), _target(data.pathOf(name)), _moves(name != data._name), _file(pace) {
    if (_moves && (!datafile::isValidName(name) || engine::Files::exists(_target))) {
        _phase = Phase::Failed;
        return;
    }
    data.refresh(false);
    const bool sameComment = !comment || *comment == data.readComment();
    if (!_moves && comment && sameComment) {
        _phase = Phase::Done;
        return;
    }
    // A rename alone changes no line of the file, whatever it holds.
    _copying = _moves && sameComment;
    // The data set gives a file that it could not read a size of 0, and such a file may hold anything.
    const datafile::Stamp stamp = datafile::stampOf(data.path);
    _read = stamp;
    // Another program may have put a file of its own in place since this one was read, as a copy does: then what the
    // file says of itself is taken from it, and not from the one before.
    _replaced = !data._needsReload && stamp.size > 0 && stamp != data._stamp;
    if (_replaced)
        _head = {data._modelName, "", "", "", _copying ? "" : comment.value_or(""), ""};
    else
        _head = {data._modelName, data._serialNo, data._address, data.kind, comment.value_or(data._comment),
                 data.extInfo};
    const unsigned fromFile = _replaced ? SERIAL_NO | ADDRESS | KIND | COMMENT | EXT_INFO : data._cut;
    // A copy keeps what the data set says, unless the file is another program's: then all it says is read from it.
    if (_copying)
        _fromFile = _replaced ? fromFile : 0;
    else
        _fromFile = comment ? fromFile & ~unsigned{COMMENT} : fromFile;
    const bool nothingOnDisk = !engine::Files::exists(data.path) || (stamp.size == 0 && !_moves);
    if (_head.comment.empty() && !(_fromFile & COMMENT) && data.records.empty() && nothingOnDisk) {
        applyToDataSet(false); // Nothing to keep yet.
        return;
    }
    _ownFile = stamp.size > 0 && stamp == data._recordsStamp;
    // A file that takes the new name meanwhile is another one, and stays.
    const OlderFile older = _moves ? OlderFile::Kept : OlderFile::Replaced;
    if (!engine::Files::createDirectory(data.pathOf("")) || !_file.begin(_target, older)) {
        fail();
        return;
    }
    if (!engine::Files::exists(data.path)) {
        _fromFile = 0;
        _copying = false;
        writeHead(/*forReadings=*/false);
        return;
    }
    if (_copying && !_fromFile) {
        copyFrom(0);
        return;
    }
    _lines = std::make_unique<datafile::LineStream>(data.path);
    // A file that cannot be read may hold readings, so it is not replaced.
    if (!_lines->isOpen())
        fail();
}

bool BTData::Rewrite::step() {
    switch (_phase) {
    case Phase::ReadingHead:
        return readHead();
    case Phase::Copying:
        return copyRows();
    case Phase::Settling:
        // The disk takes tens of milliseconds to make a file safe, which no frame can wait for.
        return settled(_file.settle());
    case Phase::Done:
    case Phase::Failed:
        break;
    }
    return false;
}

bool BTData::Rewrite::readHead() {
    const std::int64_t start = _lines->position();
    for (int count = 0; count < LINES_PER_STEP && _lines->position() - start < BYTES_PER_STEP; ++count) {
        const std::int64_t at = _lines->position();
        const auto line = _lines->next();
        if (!line && !_lines->atEnd()) { // part of a line too long to be one of ours
            _lostLines = true;
            return true;
        }
        if (!line)
            return !_lines->failed() ? endOfHead() : fail();
        if (line->starts_with(datafile::TITLES_PREFIX)) {
            _rowsAt = at;
            if (_copying)
                return copyFrom(0);
            // Only the header lines are written again above the rows, and the line of extra information only for
            // harmonics.
            if (!_ownFile && (_lostLines || (_extInfoLine && !_head.kind.starts_with("HARM/"))))
                return keepLines();
            return writeHead(/*forReadings=*/true);
        }
        _lostLines = _lostLines || !isRewritten(*line);
        _extInfoLine = _extInfoLine || line->starts_with(datafile::EXT_INFO_PREFIX);
        if (line->empty())
            _pastHead = true;
        else if (!_pastHead && _fromFile)
            readFields(*line, _head.modelName, [&](Cut field, std::string_view text) {
                if (!(_fromFile & field))
                    return;
                std::string& whole = field == SERIAL_NO ? _head.serialNo
                                     : field == ADDRESS ? _head.address
                                     : field == KIND    ? _head.kind
                                     : field == COMMENT ? _head.comment
                                                        : *_head.extInfo;
                whole = text;
            });
    }
    return true;
}

/// No line of column titles was found, so the file is written in the generic layout, unless that would lose what the
/// old one holds: rows that could not be found, as in a layout of another program's, or records that this data set
/// never held.
bool BTData::Rewrite::endOfHead() {
    if (_copying)
        return copyFrom(0);
    if (!_ownFile && (_lostLines || _lines->stoppedAtNul()))
        return keepLines();
    return writeHead(/*forReadings=*/false);
}

bool BTData::Rewrite::keepLines() {
    _wouldLoseLines = true;
    return fail();
}

/// The same file, of the same size, changed last when it was looked at: another program may put a file in its place
/// while the rewrite runs, as a copy or a synchronising program does, or write it over in place.
bool BTData::Rewrite::isAsRead() const {
    return datafile::stampOf(_data->path) == _read;
}

bool BTData::Rewrite::isRewritten(std::string_view line) {
    // A line end within a line is one of another kind, which this file uses throughout.
    if (line.find('\r') != std::string_view::npos)
        return false;
    if (line.empty())
        return true;
    const std::string_view prefixes[] = {_head.modelName, datafile::KIND_PREFIX, datafile::COMMENT_PREFIX,
                                         datafile::EXT_INFO_PREFIX, datafile::RECORD_TITLES_PREFIX};
    for (unsigned kind = 0; kind < std::size(prefixes); ++kind) {
        if (!line.starts_with(prefixes[kind]))
            continue;
        // The new file writes each of them once: a second one would be lost.
        const unsigned bit = 1u << kind;
        return !(std::exchange(_headLinesSeen, _headLinesSeen | bit) & bit);
    }
    return false;
}

/// The generic layout has no rows of readings, and takes the records instead.
bool BTData::Rewrite::writeHead(bool forReadings) {
    _lines.reset();
    _forReadings = forReadings;
    if (forReadings && !_head.kind.starts_with("HARM/"))
        _head.extInfo.reset();
    const std::string head = forReadings ? _head.forReadings() : _head.forRecords();
    _commentAt = std::int64_t(head.find(std::string("\n") + datafile::COMMENT_PREFIX) + 1);
    if (!handOn(forReadings ? head : head + numberedRecords(_head.modelName, _data->records)))
        return fail();
    return forReadings ? copyFrom(_rowsAt) : commitFile();
}

bool BTData::Rewrite::copyFrom(std::int64_t at) {
    _lines.reset();
    _rows = engine::Files::openForReading(_data->path);
    if (!_rows || std::fseek(_rows.get(), long(at), SEEK_SET) != 0)
        return fail();
    _phase = Phase::Copying;
    return true;
}

bool BTData::Rewrite::copyRows() {
    // Across frames the disk is given time to catch up; a call that does it all at once hands on everything.
    if (!_file.isReadyForMore())
        return true;
    std::string piece(PIECE, '\0');
    piece.resize(std::fread(piece.data(), 1, PIECE, _rows.get()));
    if (!piece.empty() && !handOn(piece))
        return fail();
    if (piece.size() == PIECE)
        return true;
    if (std::ferror(_rows.get()))
        return fail();
    _rows.reset();
    return commitFile();
}

/// Hands the whole file on to be put in place. A rewrite in one call waits for that; one in steps asks in each step.
bool BTData::Rewrite::commitFile() {
    // Whatever took the old one's place, or wrote it over, since it was looked at, in the constructor, shows here. The
    // platform looks once more, once the new file is on the disk, just before it puts it in the place of the file that
    // the name had when the rewrite began.
    if (!isAsRead())
        return fail();
    _phase = Phase::Settling;
    return settled(_file.commitAndSettle());
}

bool BTData::Rewrite::settled(FileState state) {
    if (state == FileState::Settling)
        return true;
    return state == FileState::Settled ? applyToDataSet(true) : fail();
}

bool BTData::Rewrite::handOn(const std::string& piece) {
    _written += std::int64_t(piece.size());
    return _file.append(piece);
}

bool BTData::Rewrite::applyToDataSet(bool written) {
    BTData& data = *_data;
    // The old name may now be another file's, which is left, and the new one is dropped. The old file is what was
    // read here, which need not be what the data set read, when another program had put it in place before.
    if (_moves && data.removeFile(_read) == engine::Removal::Kept) {
        // Only a file of the size written is taken for the one that was put there.
        if (written && datafile::stampOf(_target).size == _written) {
            engine::Files::removeFile(_target);
            NativeInterface::syncFile(_target);
        }
        return fail();
    }
    data._name = _name;
    data.path = _target;
    const auto keep = [&data](std::string& field, Cut cut, std::string_view whole) {
        const std::string_view head = datafile::keptHead(whole);
        field = head;
        data._cut = head.size() < whole.size() ? data._cut | cut : data._cut & ~cut;
    };
    if (!_copying || _replaced)
        keep(data._comment, COMMENT, _head.comment);
    if (_replaced) {
        keep(data._serialNo, SERIAL_NO, _head.serialNo);
        keep(data._address, ADDRESS, _head.address);
        keep(data.kind, KIND, _head.kind);
        if (_head.extInfo)
            keep(data.extInfo, EXT_INFO, *_head.extInfo);
    }
    if (written) {
        // What a reading of the new file would find, without reading it. A copy's lines are where they were.
        if (!_copying)
            data._commentAt = _commentAt;
        data._fileSize = _written;
        data._stamp = datafile::stampOf(data.path);
        if (!_copying && !_forReadings)
            data._recordCount = 0;
        if (_copying ? _ownFile : !_forReadings)
            data._recordsStamp = data._stamp;
        data._stampSettled = false;
        NativeInterface::getTimestamp(data.path, &data._fileTime);
        // The rows or records of another program's file are yet to be counted, and a copy's comment found.
        data._needsReload = _replaced && (_forReadings || _copying);
    }
    _phase = Phase::Done;
    return false;
}

bool BTData::Rewrite::fail() {
    _file.abandon();
    _lines.reset();
    _rows.reset();
    _phase = Phase::Failed;
    return false;
}

} // namespace btframework
