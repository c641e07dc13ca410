#pragma once

#include "core/data/BTData.h"

#include <string>
#include <vector>

namespace btframework {

/// The index of the data sets in the models' folders, newest first. It looks at the folders on first use, and again on
/// the first use after `createData`.
class BTDataManager {
public:
    using DataList = std::vector<engine::Ptr<BTData>>;

    static BTDataManager* getInstance();

    void refresh();
    /// The data sets of the model with this id or name, without empty files.
    DataList getDataList(const std::string& key);
    /// The newest data sets, without empty files.
    DataList getRecentDataList(int count);
    /// The models that have a file, be it empty, in the order of the index.
    std::vector<std::string> getModelNameList();
    std::vector<std::string> getModelIDList();

    /// The data set of a new measurement. It has no file yet, so the index drops it at its next use: whoever needs it
    /// for longer keeps it.
    BTData* createData(const std::string& modelID, const std::string& modelName, const std::string& serialNo,
                       const std::string& address);
    /// Removes a listed data set and its file. False when it is not listed, or its file stays (then so does it).
    bool deleteData(BTData* data);

    std::string getStorageRoot() const { return _storageRoot; }

private:
    BTDataManager() = default;

    void addFolder(const std::string& modelID, const std::string& modelName);
    std::vector<std::string> distinct(std::string (BTData::*getter)() const);

    DataList _dataList;
    std::string _storageRoot;
    bool _dirty = true;
};

} // namespace btframework
