/*
 * Holds one measurement file's header fields, record count, time and size, and writes the file
 * anew when they change. Reading is put off: a write marks the fields as stale, and `refresh`
 * reads the file again when a getter or `flash` next needs it. Writing goes through `compose`,
 * which builds a new head and puts below it either the rows already in the file or, if it has
 * none, the records in memory.
 */
#include "core/data/BTData.h"

#include "core/bridge/NativeInterface.h"
#include "core/data/DataFile.h"
#include "core/models/ModelManager.h"
#include "core/text/StringUtils.h"
#include "engine/base/Files.h"

#include <algorithm>

namespace btframework {
namespace {

bool readAfterPrefix(std::string_view line, std::string_view prefix, std::string& field) {
    if (!line.starts_with(prefix))
        return false;
    field = datafile::trimmed(line.substr(prefix.size()));
    return true;
}

// Numbers are given afresh from 1 at each write, so they have no gaps after a removal: the second
// record "a,b" becomes "2,a,b". A model that is not registered leaves the titles at "No," alone.
std::string numberedRecords(const std::string& modelName, const BTDataRipository& records) {
    const ModelDelegate* model = ModelManager::getModel(modelName);
    std::string text = "No," + (model ? model->header : std::string()) + datafile::LINE_END;
    for (size_t i = 0; i < records.size(); ++i)
        text += std::to_string(i + 1) + "," + records[i] + datafile::LINE_END;
    return text;
}

} // namespace

void BTDataRipository::remove(std::vector<unsigned> indices) {
    // The highest index goes first, because erasing moves later records down. For 1 and 3, erasing
    // 3 leaves record 1 in its place; the other way round, 3 would then name what had been record
    // 4. An index past the end is passed over.
    std::ranges::sort(indices, std::greater());
    for (const unsigned index : indices) {
        if (index < size())
            erase(begin() + index);
    }
}

BTData* BTData::create(const std::string& modelID, const std::string& modelName, const std::string& name,
                       const std::string& storageRoot) {
    return engine::make<BTData>(modelID, modelName, name, storageRoot);
}

bool BTData::init(const std::string& modelID, const std::string& modelName, const std::string& name,
                  const std::string& storageRoot) {
    this->modelID = modelID;
    this->storageRoot = storageRoot;
    _modelName = modelName;
    _name = name;
    path = pathOf(name);
    refresh(false);
    return true;
}

void BTData::refresh(bool force) {
    if (!_needsReload && !force)
        return;
    if (force)
        records.clear();
    _recordCount = 0;
    NativeInterface::getTimestamp(path, &_fileTime);

    const std::optional<std::string> bytes = engine::Files::read(path);
    // A missing, unreadable or empty file leaves the count at 0 and the stale mark as it was, so a
    // later call can try again.
    if (!bytes || bytes->empty())
        return;
    _fileSize = std::ssize(*bytes);
    readLines(*bytes);
    _needsReload = false;
}

void BTData::readLines(std::string_view bytes) {
    bool counting = false;
    // Only lines with a comma count. Titles and two rows below the blank line make 3, which gives
    // 2 records; a file with no such line gives 0, not -1.
    std::int64_t counted = 0;
    datafile::LineReader lines(bytes);
    while (const auto line = lines.next()) {
        // Every header line stands above the first blank line. Below it, a row that reads like one is still a row.
        if (line->empty())
            counting = true;
        else if (counting && line->find(',') != std::string_view::npos)
            ++counted;
        else if (!counting)
            readHeaderLine(*line);
    }
    // The first line counted holds the column titles.
    _recordCount = std::max<std::int64_t>(counted - 1, 0);
}

void BTData::readHeaderLine(std::string_view line) {
    if (!line.starts_with(_modelName)) {
        // Stops at the first prefix that fits. A line that fits none is ignored.
        readAfterPrefix(line, datafile::KIND_PREFIX, kind) ||
            readAfterPrefix(line, datafile::COMMENT_PREFIX, _comment) ||
            readAfterPrefix(line, datafile::EXT_INFO_PREFIX, extInfo);
        return;
    }
    // The line reads model name, serial number, address. A part that is missing leaves its field
    // as it was.
    const std::vector<std::string> pieces = StringUtils::split(std::string(line));
    if (pieces.size() > 1)
        _serialNo = pieces[1];
    if (pieces.size() > 2)
        _address = pieces[2];
}

bool BTData::flash() {
    refresh(false);
    if (!writeTo(path))
        return false;
    // Reads back what was just written, so that count, time and size match the new file.
    refresh(false);
    return true;
}

bool BTData::writeTo(const std::string& target) {
    // With no comment, no records and no bytes read from a file there is nothing worth storing, so
    // no file is made and the call still succeeds.
    if (_comment.empty() && records.empty() && _fileSize == 0)
        return true;
    const std::optional<std::string> text = compose();
    if (!text || !NativeInterface::writeToFile(*text, target))
        return false;
    _needsReload = true;
    return true;
}

std::optional<std::string> BTData::compose() const {
    // A file that cannot be read may hold readings, so it is not replaced.
    const std::optional<std::string> bytes = engine::Files::exists(path) ? engine::Files::read(path) : "";
    if (!bytes)
        return std::nullopt;

    datafile::Head head{_modelName, _serialNo, _address, kind, _comment, extInfo};
    const auto titles = datafile::LineReader(*bytes).skipToRows();
    if (!titles)
        return head.forRecords() + numberedRecords(_modelName, records);
    // Changes only the head being written: the data set keeps its own `extInfo`.
    if (!kind.starts_with("HARM/"))
        head.extInfo.reset();
    // `titles` is a view into `bytes`, so the difference of the two pointers is the offset of the
    // title line. Everything from there on is copied byte for byte, and only the head above it is
    // new.
    return head.forReadings().append(*bytes, titles->data() - bytes->data());
}

bool BTData::removeFile() {
    engine::Files::removeFile(path);
    NativeInterface::syncFile(path);
    // The answer comes from looking at the path again, so it is also true when there was no file
    // to begin with.
    return !engine::Files::exists(path);
}

std::string BTData::getComment() {
    refresh(false);
    return _comment;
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
    flash();
}

bool BTData::setName(const std::string& name, const std::string& comment) {
    const std::string target = pathOf(name);
    const bool moves = name != _name;
    if (moves && (!datafile::isValidName(name) || engine::Files::exists(target)))
        return false;
    // `getComment` stands first so that it runs for a move too: any reload it makes has to come
    // before the new comment is set, or the file's comment would overwrite it.
    if (getComment() == comment && !moves)
        return true;

    // `writeTo` composes from the file at `path`, which is still the old one, so `path` must not
    // change until the write is done. If the write fails, the old comment comes back and the old
    // file stays.
    const std::string oldComment = std::exchange(_comment, comment);
    if (!writeTo(target)) {
        _comment = oldComment;
        return false;
    }
    // Comes after the new file is written and before `path` changes, since `removeFile` deletes
    // whatever `path` names.
    if (moves)
        removeFile();
    _name = name;
    path = target;
    refresh(false);
    return true;
}

void BTData::setExtInfo(const std::string& text) {
    // The new text is taken in either case, but the file is written only when it differs from the
    // old.
    if (std::exchange(extInfo, text) != text)
        flash();
}

} // namespace btframework
