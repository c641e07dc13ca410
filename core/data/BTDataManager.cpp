/*
 * Keeps one list of data sets in memory, filled by walking each model's folder and making a
 * `BTData` for every named path listed there. The list queries call `refresh` first, which does
 * nothing until `_dirty` is set and otherwise rebuilds and sorts the whole list. They then filter
 * the list in its order, so their results need no sorting of their own.
 */
#include "core/data/BTDataManager.h"

#include "core/bridge/NativeInterface.h"
#include "core/data/DataFile.h"
#include "core/models/ModelManager.h"
#include "engine/base/Files.h"

#include <algorithm>
#include <tuple>

namespace btframework {
namespace {

constexpr const char* STORAGE_FOLDER = "/Ampello/";

bool hasContents(BTData* data) {
    std::int64_t size = 0;
    data->getFileInfo(nullptr, &size);
    return size > 0;
}

auto timeOf(BTData* data) {
    std::tm time{};
    data->getFileInfo(&time, nullptr);
    return std::tuple(time.tm_year, time.tm_mon, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
}

auto textsOf(BTData* data) {
    return std::tuple(data->getModelID(), data->getComment(), data->getName());
}

// The later time wins; data sets of the same second go by model id, comment and name, ascending.
// Equal keys give false both ways, as the sort requires.
bool comesBefore(BTData* left, BTData* right) {
    const auto order = timeOf(left) <=> timeOf(right);
    return std::is_eq(order) ? textsOf(left) < textsOf(right) : std::is_gt(order);
}

} // namespace

BTDataManager* BTDataManager::getInstance() {
    static BTDataManager index;
    // Must precede `refresh`, which builds each folder's path from the root.
    if (index._storageRoot.empty())
        index._storageRoot = NativeInterface::getDocumentDirectory() + STORAGE_FOLDER;
    index.refresh();
    return &index;
}

void BTDataManager::refresh() {
    if (!_dirty)
        return;
    _dataList.clear();
    for (const ModelDelegate* model : ModelManager::getModels())
        addFolder(model->modelID, model->modelName);
    std::ranges::stable_sort(_dataList, comesBefore);
    _dirty = false;
}

void BTDataManager::addFolder(const std::string& modelID, const std::string& modelName) {
    const std::string folder = _storageRoot + modelID + "/";
    engine::Files::createDirectory(folder);
    for (const std::string& path : engine::Files::list(folder)) {
        // ".../M1/a.csv" gives "a.csv", and a path ending in a slash gives an empty name, which is
        // skipped. Without a slash, `npos + 1` wraps to 0 and the whole path is the name.
        const std::string name = path.substr(path.rfind('/') + 1);
        if (name.empty())
            continue;
        if (BTData* data = BTData::create(modelID, modelName, name, _storageRoot))
            _dataList.emplace_back(data);
    }
}

BTDataManager::DataList BTDataManager::getDataList(const std::string& key) {
    refresh();
    DataList list;
    std::ranges::copy_if(_dataList, std::back_inserter(list), [&](BTData* data) {
        return (data->getModelID() == key || data->getModelName() == key) && hasContents(data);
    });
    return list;
}

BTDataManager::DataList BTDataManager::getRecentDataList(int count) {
    refresh();
    DataList list;
    // The test sees `list` grow: with a count of 2 and sizes 10, 0, 5, 7 it takes the first and
    // third, and never asks the fourth for its size. A count of zero or less gives an empty list.
    std::ranges::copy_if(_dataList, std::back_inserter(list),
                         [&](BTData* data) { return std::ssize(list) < count && hasContents(data); });
    return list;
}

std::vector<std::string> BTDataManager::getModelNameList() {
    return distinct(&BTData::getModelName);
}

std::vector<std::string> BTDataManager::getModelIDList() {
    return distinct(&BTData::getModelID);
}

std::vector<std::string> BTDataManager::distinct(std::string (BTData::*getter)() const) {
    refresh();
    std::vector<std::string> texts;
    for (const BTData* data : _dataList) {
        // Keeps the first occurrence, hence the order of the list.
        if (std::string text = (data->*getter)(); std::ranges::find(texts, text) == texts.end())
            texts.push_back(std::move(text));
    }
    return texts;
}

BTData* BTDataManager::createData(const std::string& modelID, const std::string& modelName, const std::string& serialNo,
                                  const std::string& address) {
    BTData* data = BTData::create(modelID, modelName, datafile::defaultName(modelName), _storageRoot);
    if (data) {
        data->setDeviceInfo(serialNo, address);
        _dataList.emplace(_dataList.begin(), data);
    }
    _dirty = true;
    return data;
}

bool BTDataManager::deleteData(BTData* data) {
    // The search compares addresses only, so `removeFile` is never called on a pointer that is not
    // listed.
    if (std::ranges::find(_dataList, data, &engine::Ptr<BTData>::get) == _dataList.end() || !data->removeFile())
        return false;
    // This may drop the last reference, so `data` must not be used afterwards.
    std::erase_if(_dataList, [data](const BTData* listed) { return listed == data; });
    return true;
}

} // namespace btframework
