#include "core/datasets/BTDataManager.h"

#include "core/bridge/NativeInterface.h"
#include "core/datasets/DataFile.h"
#include "core/models/ModelManager.h"
#include "engine/base/Files.h"
#include "engine/runtime/Slices.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace btframework {
namespace {

constexpr const char* STORAGE_FOLDER = "/Ampello/";

bool hasContents(BTData* data) {
    std::int64_t size = 0;
    data->getFileInfo(nullptr, &size);
    return size > 0;
}

/// A data set with what it is sorted by. The keys are taken once, as a getter reads the file of a set that could not be
/// read before, and an empty file is such a set.
struct Listed {
    explicit Listed(BTData* data) : data(data) {
        std::tm time{};
        data->getFileInfo(&time, nullptr);
        this->time = {time.tm_year, time.tm_mon, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec};
        texts = {data->getModelID(), data->getComment(), data->getName()};
    }

    engine::Ptr<BTData> data;
    std::tuple<int, int, int, int, int, int> time;
    std::tuple<std::string, std::string, std::string> texts;
};

bool comesBefore(const Listed& left, const Listed& right) {
    const auto order = left.time <=> right.time;
    return std::is_eq(order) ? left.texts < right.texts : std::is_gt(order);
}

/// "name.csv" numbered 2 is "name_2.csv".
std::string numbered(const std::string& name, int number) {
    const size_t dot = name.rfind('.');
    const size_t end = dot == std::string::npos ? name.size() : dot;
    return name.substr(0, end) + "_" + std::to_string(number) + name.substr(end);
}

} // namespace

/// A look at the folders, one step at a time: a folder's listing, or an entry of it, or a few lines of a file.
struct BTDataManager::Build {
    std::vector<ModelDelegate*> models = ModelManager::getModels();
    size_t nextModel = 0;
    const ModelDelegate* model = nullptr; ///< Whose folder is being looked at.
    std::vector<std::string> entries;
    size_t nextEntry = 0;
    engine::Ptr<BTData> reading; ///< The data set whose file is being read.
    std::vector<Listed> list;
    std::unordered_map<std::string, engine::Ptr<BTData>> earlier; ///< What the last look found, by path.
};

BTDataManager::BTDataManager() = default;
BTDataManager::~BTDataManager() = default;

BTDataManager& BTDataManager::instance() {
    static BTDataManager index;
    if (index._storageRoot.empty())
        index._storageRoot = NativeInterface::getDocumentDirectory() + STORAGE_FOLDER;
    return index;
}

BTDataManager* BTDataManager::getInstance() {
    BTDataManager& index = instance();
    index.refresh();
    return &index;
}

bool BTDataManager::refreshSome() {
    return instance().buildSome();
}

bool BTDataManager::isUpToDate() {
    return !instance()._dirty;
}

void BTDataManager::refresh() {
    engine::Slices::runInOneCall([this] { return buildSome(); });
}

bool BTDataManager::buildSome() {
    if (!_dirty)
        return false;
    if (!_build) {
        _build = std::make_unique<Build>();
        for (BTData* data : _dataList)
            _build->earlier.emplace(data->path, data);
    }
    Build& build = *_build;
    if (build.reading) {
        if (!build.reading->readSome()) {
            build.list.emplace_back(build.reading.get());
            build.reading = nullptr;
        }
    } else if (build.nextEntry < build.entries.size()) {
        addEntry(build, build.entries[build.nextEntry++]);
    } else if (build.nextModel < build.models.size()) {
        build.model = build.models[build.nextModel++];
        const std::string folder = _storageRoot + build.model->modelID + "/";
        engine::Files::createDirectory(folder);
        build.entries = engine::Files::list(folder);
        build.nextEntry = 0;
    } else {
        std::ranges::stable_sort(build.list, comesBefore);
        _dataList.clear();
        for (Listed& listed : build.list)
            _dataList.push_back(std::move(listed.data));
        _build.reset();
        _dirty = false;
        return false;
    }
    return true;
}

void BTDataManager::addEntry(Build& build, const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name.empty())
        return;
    BTData* data =
        BTData::create(build.model->modelID, build.model->modelName, name, _storageRoot, BTData::Reading::Later);
    if (!data)
        return;
    const auto earlier = build.earlier.find(data->path);
    if (earlier != build.earlier.end() && data->takeReadingOf(*earlier->second)) {
        build.list.emplace_back(data);
        return;
    }
    data->beginRefresh(false);
    build.reading = data;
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
        if (std::string text = (data->*getter)(); std::ranges::find(texts, text) == texts.end())
            texts.push_back(std::move(text));
    }
    return texts;
}

BTData* BTDataManager::createData(const std::string& modelID, const std::string& modelName, const std::string& serialNo,
                                  const std::string& address) {
    // Another file of the same name would take this measurement's header, so the name must be free.
    const std::string folder = _storageRoot + modelID + "/";
    const std::string proposed = datafile::defaultName(modelName);
    std::string name = proposed;
    for (int number = 2; engine::Files::exists(folder + name); ++number)
        name = numbered(proposed, number);

    BTData* data = BTData::create(modelID, modelName, name, _storageRoot);
    if (data) {
        data->setDeviceInfo(serialNo, address);
        _dataList.emplace(_dataList.begin(), data);
    }
    // A look under way may have missed what changes now, so the next one begins afresh.
    _build.reset();
    _dirty = true;
    return data;
}

engine::Removal BTDataManager::deleteData(BTData* data) {
    if (std::ranges::find(_dataList, data, &engine::Ptr<BTData>::get) == _dataList.end())
        return engine::Removal::Failed;
    const engine::Removal removal = data->removeFile();
    if (removal == engine::Removal::Failed)
        return removal;
    std::erase_if(_dataList, [data](const BTData* listed) { return listed == data; });
    _build.reset();
    // What the data set says is of the file that is gone, not of the one that has its name now.
    if (removal == engine::Removal::Kept)
        _dirty = true;
    return removal;
}

} // namespace btframework
