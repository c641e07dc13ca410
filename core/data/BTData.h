#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <ctime>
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
    static BTData* create(const std::string& modelID, const std::string& modelName, const std::string& name,
                          const std::string& storageRoot);
    bool init(const std::string& modelID, const std::string& modelName, const std::string& name,
              const std::string& storageRoot);

    /// Reads the file unless that was done already. With `force` it always does, and drops `records`.
    void refresh(bool force);
    void load() { refresh(true); }
    /// Writes the file, unless there is nothing to keep yet. A file of exported readings gets new header lines and
    /// keeps its rows; any other gets `records`, in the generic layout. False when writing failed.
    bool flash();
    /// True when the file is gone.
    bool removeFile();

    std::string getModelID() const { return modelID; }
    std::string getModelName() const { return _modelName; }
    std::string getName() const { return _name; }
    std::string getSerialNo() const { return _serialNo; }
    std::string getAddress() const { return _address; }
    std::string getComment();
    std::int64_t getRecordCount();
    /// Either pointer may be null.
    void getFileInfo(std::tm* time, std::int64_t* size);
    /// Where a file of that name lies in this data set's folder.
    std::string pathOf(const std::string& name) const { return storageRoot + modelID + "/" + name; }

    void setDeviceInfo(const std::string& serialNo, const std::string& address);
    /// Renames the file and sets its comment. False, with nothing changed, when the name is no plain file name or is
    /// another file's, or when the file cannot be written.
    [[nodiscard]] bool setName(const std::string& name, const std::string& comment);
    void setExtInfo(const std::string& text);

    BTDataRipository records; ///< Held in memory only: they are written to the file but never read back.
    std::string storageRoot;
    std::string path;
    std::string modelID;
    std::string kind; ///< What the file holds, as in "WATT/3P4W".
    std::string extInfo;

private:
    void readLines(std::string_view bytes);
    void readHeaderLine(std::string_view line);
    bool writeTo(const std::string& target);
    std::optional<std::string> compose() const;

    bool _needsReload = true;
    std::string _modelName;
    std::string _name;
    std::string _serialNo;
    std::string _address;
    std::string _comment;
    std::tm _fileTime{};
    std::int64_t _recordCount = 0;
    std::int64_t _fileSize = 0;
};

} // namespace btframework
