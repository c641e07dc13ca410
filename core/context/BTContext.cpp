/*
 * Runs a measurement from its beginning to its end, with suspensions between, and keeps its data
 * set, model, device and settings in step. `beginTransaction` finds the model, loads its settings,
 * connects the device and has the data set read; the other transaction calls are refused unless
 * the state allows them. Disconnecting takes time, so `startDisconnecting` only sets it going, and
 * `polling` notices when the link is down. Questions about columns and displays are passed to the
 * model, which is there only while a transaction is open.
 */
#include "core/context/BTContext.h"

#include "core/models/ModelManager.h"
#include "core/text/StringUtils.h"
#include "engine/base/Clock.h"
#include "engine/base/Settings.h"

#include <algorithm>

namespace btframework {
namespace {

// A settings key is the model id followed by one of these.
constexpr const char* BUZZER_SETTING = ".buzzer";
constexpr const char* COLUMNS_SETTING = ".header.visible";

constexpr const char* ON = "on";
constexpr const char* OFF = "off";
// Stands for a choice of no columns, since an empty setting means that none was stored and brings
// the default columns. A stored list has a comma after each key, so even a column with the key
// "none" would be stored as "none," and not be mistaken for this.
constexpr const char* NO_COLUMNS = "none";

/// The models whose display is told the blink phase.
constexpr std::string_view BLINKING_MODELS[] = {"ZAN6305BT", "ZAN6310BT", "ZAN6315BT"};

std::vector<std::string> defaultColumns(const DataListColInfo* table) {
    std::vector<std::string> keys;
    for (const DataListColInfo& column : rowsOf(table)) {
        if (column.defaultVisible)
            keys.emplace_back(column.key);
    }
    return keys;
}

} // namespace

BTContext* BTContext::getInstance() {
    static BTContext context;
    return &context;
}

bool BTContext::beginTransaction(BTData* dataSet, int originCode, bool offline) {
    if (transactionState != TransactionState::None || !dataSet)
        return false;
    // `endTransaction` leaves `model` null, so a name that is not registered changes nothing here.
    model = ModelManager::getModel(dataSet->getModelName());
    if (!model)
        return false;

    // Must be set before `startConnecting` below, which leaves the device alone when offline.
    this->offline = offline;
    transactionState = TransactionState::Active;
    currentRecord.clear();
    model->onBeginTransaction();

    beginTime = StringUtils::formatDatetime("%d/%02d/%02d-%02d:%02d:%02d,", engine::Clock::localTime());
    this->originCode = originCode;
    // Whatever the last transaction left here is cleared, as `startDisconnecting` does nothing
    // unless it finds `None`.
    disconnectState = DisconnectState::None;
    data = dataSet;
    beepCondition = false;
    loadSettings();

    if (const std::string address = data->getAddress(); !address.empty()) {
        device = model->createDevice(data->getSerialNo(), address);
        startConnecting();
    }
    // A stored file may be long, so its viewer reads it on a few lines a frame. A live measurement's has no file yet.
    if (offline)
        data->beginRefresh(/*force=*/true);
    else
        data->load();
    return true;
}

bool BTContext::endTransaction() {
    if (transactionState == TransactionState::None)
        return false;
    transactionState = TransactionState::None;
    // After a suspension the link is already coming down or is down, and this call then does
    // nothing. The model is told next, and so must not be cleared before.
    startDisconnecting();
    model->onEndTransaction();
    model = nullptr;
    return true;
}

bool BTContext::suspendTransaction() {
    if (transactionState != TransactionState::Active)
        return false;
    transactionState = TransactionState::Suspended;
    model->onSuspendTransaction();
    startDisconnecting();
    return true;
}

bool BTContext::resumeTransaction() {
    if (transactionState != TransactionState::Suspended)
        return false;
    transactionState = TransactionState::Active;
    model->onResumeTransaction();
    // Back to `None`, so that the next suspension or the end can take the link down again.
    disconnectState = DisconnectState::None;
    startConnecting();
    return true;
}

void BTContext::polling(float dt) {
    // An offline transaction never enters `Disconnecting`, so its state does not come to `Done`
    // however long it is polled. Without a device, `startDisconnecting` sets `Done` itself, and no
    // polling is needed.
    if (offline || !device)
        return;
    device->polling(dt);
    if (disconnectState == DisconnectState::Disconnecting && device->status == BTStatus::DISCONNECTED)
        disconnectState = DisconnectState::Done;
}

bool BTContext::saveData() {
    if (currentRecord.empty() || !data)
        return true;
    // The record has to be in the data set before `flash` is called. If the file cannot be written
    // it is taken out again, so that memory does not hold a record that the file lacks.
    data->records.push_back(currentRecord);
    const bool written = data->flash();
    if (!written)
        data->records.pop_back();
    return written;
}

bool BTContext::setBuzzer(bool on) {
    if (!storeSetting(BUZZER_SETTING, on ? ON : OFF))
        return false;
    buzzer = on;
    return true;
}

bool BTContext::setHeaderVisible(const std::vector<std::string>& keys) {
    std::string value;
    for (const std::string& key : keys)
        value += key + ",";
    // The keys "a" and "b" are stored as "a,b,", and an empty list as "none". The list in memory
    // changes only after the store has succeeded.
    if (!storeSetting(COLUMNS_SETTING, keys.empty() ? NO_COLUMNS : value))
        return false;
    visibleColumns = keys;
    return true;
}

bool BTContext::getHeaderVisible(const std::string& key) const {
    return std::ranges::count(visibleColumns, key) > 0;
}

const DataListColInfo* BTContext::getDataListColInfo() {
    return model ? model->getDataListColInfo() : nullptr;
}

engine::Label* BTContext::createDataListContent(const ModelDelegate::Fields& fields, const DataListColInfo* column,
                                                const engine::Size& size) {
    return model ? model->createDataListContent(fields, column, size) : nullptr;
}

engine::Layout* BTContext::createMeasDetail(const ModelDelegate::Fields& fields, const engine::Size& size) {
    return model ? model->createMeasDetail(fields, size) : nullptr;
}

int BTContext::getRecordColumnIndex(unsigned column) {
    return model ? model->getRecordColumnIndex(column) : ModelDelegate::NO_FIELD;
}

engine::Node* BTContext::createDisplay(const std::string& record, bool flag, float elapsed) {
    if (!model)
        return nullptr;
    // The models listed take the blink phase as one more argument, which picks another overload of
    // the model's `createDisplay`.
    if (std::ranges::count(BLINKING_MODELS, data->getModelName()) > 0)
        return model->createDisplay(record, flag, blinkPhase, elapsed);
    return model->createDisplay(record, flag, elapsed);
}

engine::Node* BTContext::createDisplay(const std::string& record, float elapsed) {
    return createDisplay(record, displayFlag, elapsed);
}

engine::Node* BTContext::createDisplay(bool flag, float elapsed) {
    return createDisplay(currentRecord, flag, elapsed);
}

engine::Node* BTContext::createDisplay(float elapsed) {
    return createDisplay(currentRecord, displayFlag, elapsed);
}

void BTContext::loadSettings() {
    // Anything but "off" means on, so the buzzer sounds for a model that has no stored setting.
    buzzer = engine::Settings::getString(model->modelID + BUZZER_SETTING) != OFF;

    const std::string columns = engine::Settings::getString(model->modelID + COLUMNS_SETTING);
    if (columns.empty())
        visibleColumns = defaultColumns(model->getDataListColInfo());
    else if (columns == NO_COLUMNS)
        visibleColumns.clear();
    else
        visibleColumns = StringUtils::split(columns);
}

bool BTContext::storeSetting(const char* suffix, const std::string& value) {
    // With no model there is no key to store under. That counts as success, so the setting then
    // changes in memory alone.
    return !model || engine::Settings::setString(model->modelID + suffix, value);
}

void BTContext::startConnecting() {
    if (device && !offline)
        device->connect();
}

void BTContext::startDisconnecting() {
    // Only the first call after a connection acts, so suspending and then ending does not
    // disconnect twice. With no device there is nothing to wait for, and the state goes straight
    // to `Done`.
    if (offline || disconnectState != DisconnectState::None)
        return;
    disconnectState = device ? DisconnectState::Disconnecting : DisconnectState::Done;
    if (device)
        device->disconnect();
}

} // namespace btframework
