#include "core/datasets/BTData.h"

#include "core/bridge/NativeInterface.h"
#include "core/datasets/DataFile.h"
#include "core/datasets/Rewrite.h"
#include "core/text/StringUtils.h"
#include "engine/base/Files.h"
#include "engine/runtime/Slices.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace btframework {
namespace {

/// Lines read in one go, a few milliseconds' worth, unless they are long.
constexpr int LINES_PER_READ = 4096;
constexpr std::int64_t BYTES_PER_READ = std::int64_t{4} << 20;
/// Longer than the file system's clock takes to move on.
constexpr auto MOMENT = std::chrono::seconds(2);
/// A file that changes while it is read is read again from its start, up to this many times in all. One that a
/// program keeps writing then tells nothing, rather than holding up the reader.
constexpr int READINGS = 3;

std::optional<std::string_view> afterPrefix(std::string_view line, std::string_view prefix) {
    if (!line.starts_with(prefix))
        return std::nullopt;
    return StringUtils::trimmed(line.substr(prefix.size()));
}

} // namespace

void BTDataRipository::remove(std::vector<unsigned> indices) {
    std::ranges::sort(indices, std::greater());
    for (const unsigned index : indices) {
        if (index < size())
            erase(begin() + index);
    }
}

/// A reading under way: the lines of the file, and what they have said so far.
struct BTData::Reader {
    explicit Reader(const std::string& path) : lines(path) {}

    datafile::LineStream lines;
    bool stampSettled = false;
    int reading = 1; ///< How many times the file has been opened.
    std::string serialNo;
    std::string address;
    std::string kind;
    std::string comment;
    std::string extInfo;
    unsigned cut = 0;
    std::int64_t commentAt = 0;
    bool counting = false;
    std::int64_t counted = 0;
};

BTData* BTData::create(const std::string& modelID, const std::string& modelName, const std::string& name,
                       const std::string& storageRoot, Reading reading) {
    return engine::make<BTData>(modelID, modelName, name, storageRoot, reading);
}

bool BTData::init(const std::string& modelID, const std::string& modelName, const std::string& name,
                  const std::string& storageRoot, Reading reading) {
    this->modelID = modelID;
    this->storageRoot = storageRoot;
    _modelName = modelName;
    _name = name;
    path = pathOf(name);
    if (reading == Reading::AtOnce)
        refresh(false);
    return true;
}

BTData::~BTData() = default;

void BTData::refresh(bool force) {
    // A getter must neither end a reading that frames are doing nor do it all at once.
    if (!_needsReload && !force)
        return;
    beginRefresh(force);
    while (readSome()) {
    }
}

void BTData::beginRefresh(bool force) {
    // Before the reset, so that a reading that frames are doing goes on.
    if (!_needsReload && !force)
        return;
    _reader.reset();
    if (force)
        records.clear();
    // Reading it again would tell the same, and a big file takes long to read.
    if (force && isAsRead())
        return;
    _recordCount = 0;
    beginReading(1);
}

void BTData::beginReading(int reading) {
    NativeInterface::getTimestamp(path, &_fileTime);
    auto reader = std::make_unique<Reader>(path);
    // Of the file opened, before its first line: what is read is of that file, and never more than its size.
    const datafile::Stamp& stamp = reader->lines.stampOpened();
    // Until a reading counts, the data set goes by the file that it found here.
    if (_needsReload)
        _stamp = reader->lines.isOpen() ? stamp : datafile::stampOf(path);
    if (!reader->lines.isOpen() || stamp.size <= 0)
        return;
    reader->reading = reading;
    const auto settledBy = std::chrono::system_clock::now().time_since_epoch() - MOMENT;
    reader->stampSettled = stamp.modified < std::chrono::nanoseconds(settledBy).count();
    reader->serialNo = _serialNo;
    reader->address = _address;
    reader->kind = kind;
    reader->comment = _comment;
    reader->extInfo = extInfo;
    reader->cut = _cut;
    reader->commentAt = _commentAt;
    _reader = std::move(reader);
}

bool BTData::readSome() {
    if (!_reader)
        return false;
    Reader& reader = *_reader;
    const std::int64_t start = reader.lines.position();
    for (int count = 0; count < LINES_PER_READ && reader.lines.position() - start < BYTES_PER_READ; ++count) {
        const std::int64_t at = reader.lines.position();
        const auto line = reader.lines.next();
        if (!line && !reader.lines.atEnd()) // part of a line too long to be one of ours
            return true;
        if (!line) {
            endReading();
            return _reader != nullptr;
        }
        // Every header line stands above the first blank line. Below it, a row that reads like one is still a row.
        if (line->empty())
            reader.counting = true;
        else if (reader.counting && line->find(',') != std::string_view::npos)
            ++reader.counted;
        else if (!reader.counting)
            readHeaderLine(reader, *line, at);
    }
    return true;
}

void BTData::endReading() {
    const std::unique_ptr<Reader> reader = std::move(_reader);
    // A file that cannot be read to its end tells nothing.
    if (reader->lines.failed())
        return;
    // The lines read may be of two files: the file that the name gives now is read from its start.
    if (!reader->lines.isAsOpened()) {
        if (reader->reading < READINGS)
            beginReading(reader->reading + 1);
        return;
    }
    _serialNo = std::move(reader->serialNo);
    _address = std::move(reader->address);
    kind = std::move(reader->kind);
    _comment = std::move(reader->comment);
    extInfo = std::move(reader->extInfo);
    _cut = reader->cut;
    _commentAt = reader->commentAt;
    _fileSize = reader->lines.stampOpened().size;
    // The first line counted holds the column titles.
    _recordCount = std::max<std::int64_t>(reader->counted - 1, 0);
    _stamp = reader->lines.stampOpened();
    _stampSettled = reader->stampSettled;
    _needsReload = false;
}

bool BTData::takeReadingOf(const BTData& earlier) {
    if (earlier.path != path || !earlier.isAsRead())
        return false;
    _reader.reset();
    _serialNo = earlier._serialNo;
    _address = earlier._address;
    kind = earlier.kind;
    _comment = earlier._comment;
    extInfo = earlier.extInfo;
    _cut = earlier._cut;
    _commentAt = earlier._commentAt;
    _fileTime = earlier._fileTime;
    _fileSize = earlier._fileSize;
    _recordCount = earlier._recordCount;
    _stamp = earlier._stamp;
    _stampSettled = true;
    _needsReload = false;
    return true;
}

std::optional<datafile::Stamp> BTData::stampRead() const {
    return _needsReload ? std::nullopt : std::optional(_stamp);
}

/// A file written a moment before it was read may have been written again since without a change of its time, as the
/// file system's clock moves in ticks: then it is read again.
bool BTData::isAsRead() const {
    return !_needsReload && _stampSettled && datafile::stampOf(path) == _stamp;
}

void BTData::readFields(std::string_view line, const std::string& modelName,
                        const std::function<void(Cut field, std::string_view text)>& take) {
    if (!line.starts_with(modelName)) {
        for (const auto& [prefix, field] : {std::pair{datafile::KIND_PREFIX, KIND},
                                            {datafile::COMMENT_PREFIX, COMMENT},
                                            {datafile::EXT_INFO_PREFIX, EXT_INFO}}) {
            if (const auto text = afterPrefix(line, prefix))
                return take(field, *text);
        }
        return;
    }
    const std::vector<std::string> pieces = StringUtils::split(std::string(line));
    if (pieces.size() > 1)
        take(SERIAL_NO, pieces[1]);
    if (pieces.size() > 2)
        take(ADDRESS, pieces[2]);
}

/// A header line may be as long as any line, and a data set keeps only what the lists show of it.
void BTData::readHeaderLine(Reader& reader, std::string_view line, std::int64_t at) const {
    readFields(line, _modelName, [&](Cut field, std::string_view text) {
        std::string* kept = field == SERIAL_NO ? &reader.serialNo
                            : field == ADDRESS ? &reader.address
                            : field == KIND    ? &reader.kind
                            : field == COMMENT ? &reader.comment
                                               : &reader.extInfo;
        const std::string_view head = datafile::keptHead(text);
        kept->assign(head);
        reader.cut = head.size() < text.size() ? reader.cut | field : reader.cut & ~field;
        if (field == COMMENT)
            reader.commentAt = at;
    });
}

bool BTData::flash() {
    const std::unique_ptr<Rewrite> rewrite =
        std::make_unique<Rewrite>(*this, _name, std::nullopt, PendingFile::Pace::InOneCall);
    engine::Slices::runInOneCall([&] { return rewrite->step(); });
    return rewrite->succeeded();
}

std::unique_ptr<BTData::Rewrite> BTData::beginFlash() {
    return std::make_unique<Rewrite>(*this, _name, std::nullopt, PendingFile::Pace::AcrossFrames);
}

engine::Removal BTData::removeFile(const datafile::Stamp& stamp) {
    const engine::Removal removal = engine::Files::removeFileAsStamped(path, stamp);
    if (removal == engine::Removal::Removed)
        NativeInterface::syncFile(path);
    return removal;
}

std::string BTData::getComment() {
    refresh(false);
    return _cut & COMMENT ? _comment + ELLIPSIS : _comment;
}

std::string BTData::readComment() {
    refresh(false);
    if (!(_cut & COMMENT))
        return _comment;
    datafile::LineStream lines(path, _commentAt);
    const auto line = lines.next();
    const auto text = line ? afterPrefix(*line, datafile::COMMENT_PREFIX) : std::nullopt;
    // The file has changed since it was read, and the head is all there is.
    return text ? std::string(*text) : _comment;
}

std::int64_t BTData::getRecordCount() {
    refresh(false);
    return _recordCount;
}

void BTData::getFileInfo(std::tm* time, std::int64_t* size) {
    refresh(false);
    if (time)
        *time = _fileTime;
    if (size)
        *size = _fileSize;
}

void BTData::setDeviceInfo(const std::string& serialNo, const std::string& address) {
    _serialNo = serialNo;
    _address = address;
    _cut &= ~(SERIAL_NO | ADDRESS);
    flash();
}

bool BTData::setName(const std::string& name, const std::string& comment) {
    const std::unique_ptr<Rewrite> rewrite =
        std::make_unique<Rewrite>(*this, name, comment, PendingFile::Pace::InOneCall);
    engine::Slices::runInOneCall([&] { return rewrite->step(); });
    return rewrite->succeeded();
}

std::unique_ptr<BTData::Rewrite> BTData::beginRename(const std::string& name, const std::string& comment) {
    return std::make_unique<Rewrite>(*this, name, comment, PendingFile::Pace::AcrossFrames);
}

void BTData::setExtInfo(const std::string& text) {
    if (std::exchange(extInfo, text) == text && !(_cut & EXT_INFO))
        return;
    _cut &= ~EXT_INFO;
    flash();
}

} // namespace btframework
