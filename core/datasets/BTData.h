#pragma once

#include "core/datasets/DataFile.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace btframework {

/// The record lines of a data set.
class BTDataRipository : public std::vector<std::string> {
public:
    /// Every index names a record as it stood before the first removal.
    void remove(std::vector<unsigned> indices);
};

/// A data set: one file in a model's folder, and what its header lines say. The file need not exist yet.
class BTData : public engine::Ref {
public:
    /// When a new data set reads its file.
    enum class Reading { AtOnce, Later };

    static BTData* create(const std::string& modelID, const std::string& modelName, const std::string& name,
                          const std::string& storageRoot, Reading reading = Reading::AtOnce);
    bool init(const std::string& modelID, const std::string& modelName, const std::string& name,
              const std::string& storageRoot, Reading reading = Reading::AtOnce);
    ~BTData() override;

    /// Reads the file unless that was done already. With `force` it always does, and drops `records`.
    void refresh(bool force);
    /// `refresh` a little at a time: this begins, and `readSome` reads on. What was read counts only once the whole
    /// file has been, so until then the data set stays as it was. A file that changes meanwhile is read again from
    /// its start, a few times at most. Without `force`, a data set that was read already goes on with a reading under
    /// way, if there is one.
    void beginRefresh(bool force);
    /// Reads a few more lines. False once the file is read, or when no reading was begun.
    bool readSome();
    /// Takes over what another data set of the same file read, when the file has not changed since. False otherwise.
    bool takeReadingOf(const BTData& earlier);
    /// Of the file whose header lines the data set holds, as it was when they were read or written; nothing while they
    /// are to be read.
    std::optional<datafile::Stamp> stampRead() const;
    void load() { refresh(true); }
    /// Writing the file anew, a step at a time. It takes the place of the old one only once it is all on the disk.
    class Rewrite;
    /// Writes the file, unless there is nothing to keep yet. A file of exported readings gets new header lines and
    /// keeps its rows; any other gets `records`, in the generic layout. False when writing failed.
    bool flash();
    /// `flash` a step at a time: the job's steps write the file, and the data set changes only once they are done.
    std::unique_ptr<Rewrite> beginFlash();
    /// Removes the file, as long as it is the one that the data set last looked at. One that another program has put
    /// in its place since, or written over, is kept.
    engine::Removal removeFile() { return removeFile(_stamp); }
    /// Removes the file only while it is the one of that stamp.
    engine::Removal removeFile(const datafile::Stamp& stamp);

    std::string getModelID() const { return modelID; }
    std::string getModelName() const { return _modelName; }
    std::string getName() const { return _name; }
    std::string getSerialNo() const { return _serialNo; }
    std::string getAddress() const { return _address; }
    /// The comment as a list shows it: cut after its first characters, with an ellipsis, when it is longer.
    std::string getComment();
    /// The whole comment, read from the file when only its head is kept.
    std::string readComment();
    std::int64_t getRecordCount();
    /// Either pointer may be null.
    void getFileInfo(std::tm* time, std::int64_t* size);
    /// Where a file of that name lies in this data set's folder.
    std::string pathOf(const std::string& name) const { return storageRoot + modelID + "/" + name; }

    void setDeviceInfo(const std::string& serialNo, const std::string& address);
    /// Renames the file and sets its comment. A new name with the comment as it was takes the file as it is, byte for
    /// byte. False, with nothing changed, when the name is no plain file name or is another file's, or when the file
    /// cannot be written.
    [[nodiscard]] bool setName(const std::string& name, const std::string& comment);
    /// `setName` a step at a time, as `beginFlash` does.
    std::unique_ptr<Rewrite> beginRename(const std::string& name, const std::string& comment);
    void setExtInfo(const std::string& text);

    BTDataRipository records; ///< Held in memory only: they are written to the file but never read back.
    std::string storageRoot;
    std::string path;
    std::string modelID;
    std::string kind; ///< What the file holds, as in "WATT/3P4W".
    std::string extInfo;

private:
    struct Reader;
    /// The header fields of which only the head is kept, as the file holds more.
    enum Cut : unsigned { SERIAL_NO = 1, ADDRESS = 2, KIND = 4, COMMENT = 8, EXT_INFO = 16 };
    /// Calls `take` with each field that a header line above the first blank line gives, and which it is.
    static void readFields(std::string_view line, const std::string& modelName,
                           const std::function<void(Cut field, std::string_view text)>& take);

    bool isAsRead() const;
    /// Opens the file for a reading, the first or one after a change.
    void beginReading(int reading);
    void readHeaderLine(Reader& reader, std::string_view line, std::int64_t at) const;
    void endReading();

    bool _needsReload = true;
    std::string _modelName;
    std::string _name;
    std::string _serialNo;
    std::string _address;
    std::string _comment;
    unsigned _cut = 0;           ///< The `Cut` fields.
    std::int64_t _commentAt = 0; ///< Where the comment's line begins in the file.
    std::tm _fileTime{};
    std::int64_t _recordCount = 0;
    std::int64_t _fileSize = 0;
    /// Of the file whose header lines are held; while they are yet to be read, of the file last looked at, be it empty
    /// or one that could not be read: a deletion takes that file and no other.
    datafile::Stamp _stamp;
    bool _stampSettled = false; ///< The file was older than a moment at that read.
    /// Of the file as this data set last wrote it in the generic layout: its records are all ones it held.
    datafile::Stamp _recordsStamp;
    std::unique_ptr<Reader> _reader;
};

} // namespace btframework
