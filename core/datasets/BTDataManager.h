#pragma once

#include "core/datasets/BTData.h"

#include <memory>
#include <string>
#include <vector>

namespace btframework {

/// The index of the data sets in the models' folders, newest first. It looks at the folders on first use, and again on
/// the first use after `createData`. A file that has not changed since the index last looked is not read again.
class BTDataManager {
public:
    using DataList = std::vector<engine::Ptr<BTData>>;

    static BTDataManager* getInstance();
    /// The index as it stands, for a use that needs no list: it looks at no folder.
    static BTDataManager* getInstanceAsItIs() { return &instance(); }
    /// Looks at the folders, when the index must, a little at a time: false once the index is up to date. Whichever
    /// use of the index comes first does what is left in one go.
    static bool refreshSome();
    /// Whether the index is up to date, so that a use of it looks at no folder.
    static bool isUpToDate();

    void refresh();
    /// The data sets of the model with this id or name, without empty files.
    DataList getDataList(const std::string& key);
    /// The newest data sets, without empty files.
    DataList getRecentDataList(int count);
    /// The models that have a file, be it empty, in the order of the index.
    std::vector<std::string> getModelNameList();
    std::vector<std::string> getModelIDList();

    /// The data set of a new measurement. It has no file yet, so the index drops it at its next use: whoever needs it
    /// for longer keeps it. Its name is the time's, unless a file has that name already: then the first free one of
    /// the names numbered from 2 after it.
    BTData* createData(const std::string& modelID, const std::string& modelName, const std::string& serialNo,
                       const std::string& address);
    /// Removes a listed data set and its file. A file that another program has put in its place since it was read, or
    /// written over, is kept, and the next use of the index reads what the name holds now. Failed when the data set is
    /// not listed, or its file stays for another reason: then so does the data set.
    engine::Removal deleteData(BTData* data);

    std::string getStorageRoot() const { return _storageRoot; }

private:
    struct Build;

    BTDataManager();
    ~BTDataManager();
    static BTDataManager& instance();

    bool buildSome();
    void addEntry(Build& build, const std::string& path);
    std::vector<std::string> distinct(std::string (BTData::*getter)() const);

    DataList _dataList;
    std::string _storageRoot;
    bool _dirty = true;
    std::unique_ptr<Build> _build; ///< The look at the folders that is under way.
};

} // namespace btframework
