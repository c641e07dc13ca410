#pragma once

#include "core/datasets/BTData.h"
#include "core/link/BTDevice.h"
#include "core/models/ModelDelegate.h"
#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace btframework {

enum class TransactionState { None, Active, Suspended };

/// How far the link has come down since a live transaction was ended or suspended.
enum class DisconnectState { None, Disconnecting, Done };

/// Of the generic measuring screen.
enum class ScreenMode { Normal, RecordDeletion };

/// The one measurement of the process: its data set, model and device, and what its screens must remember while they
/// are rebuilt. The screen that is shown calls `polling` every 0.1 s.
class BTContext {
public:
    static BTContext* getInstance();

    /// Makes a device if the data set has an address, and connects it unless `offline`, and reads the data set's file
    /// again. Offline, it only begins to: the data set's `readSome` reads on. False, with nothing changed, when a
    /// transaction is open or the data set's model is not registered.
    bool beginTransaction(BTData* dataSet, int originCode, bool offline);
    /// After a live transaction, go on polling until `disconnectState` is `Done`.
    bool endTransaction();
    bool suspendTransaction();
    bool resumeTransaction();
    void polling(float dt);

    /// Adds `currentRecord`, if there is one, to the data set and its file. False, with nothing added, when the file
    /// cannot be written.
    bool saveData();

    // Settings, kept per model while a transaction is open. A setting that cannot be stored is not taken: false, with
    // the one before it still in force.
    [[nodiscard]] bool setBuzzer(bool on);
    [[nodiscard]] bool setHeaderVisible(const std::vector<std::string>& keys);
    bool getHeaderVisible(const std::string& key) const;
    std::vector<std::string> getHeaderVisible() const { return visibleColumns; }

    // The model's answers; null or `NO_FIELD` while no transaction is open.
    const DataListColInfo* getDataListColInfo();
    engine::Label* createDataListContent(const ModelDelegate::Fields& fields, const DataListColInfo* column,
                                         const engine::Size& size);
    engine::Layout* createMeasDetail(const ModelDelegate::Fields& fields, const engine::Size& size);
    int getRecordColumnIndex(unsigned column);
    engine::Node* createDisplay(const std::string& record, bool flag, float elapsed);
    engine::Node* createDisplay(const std::string& record, float elapsed);
    engine::Node* createDisplay(bool flag, float elapsed);
    engine::Node* createDisplay(float elapsed);

    // The transaction. All but `model` outlast it.
    TransactionState transactionState = TransactionState::None;
    DisconnectState disconnectState = DisconnectState::None;
    engine::Ptr<BTData> data;
    ModelDelegate* model = nullptr;
    engine::Ptr<BTDevice> device;          ///< Of the last data set that had an address, which need not be `data`.
    bool offline = false;                  ///< A stored file is viewed, and the device is left alone.
    int originCode = ORIGIN_DEVICE_PICKER; ///< The screen to return to.
    std::string beginTime;                 ///< As in "2024/03/07-09:05:03,".

    // The generic screens' state.
    ScreenMode screenMode = ScreenMode::Normal;
    bool fullDisplay = false;
    bool autoChecked = true;
    bool blinkPhase = true;
    bool buzzer = true;
    std::vector<std::string> visibleColumns; ///< Column keys.
    std::string filePath;

    // For models that have a live display.
    std::string currentRecord;
    bool displayFlag = false;
    bool beepCondition = false;

private:
    BTContext() = default;

    void loadSettings();
    bool storeSetting(const char* suffix, const std::string& value);
    void startConnecting();
    void startDisconnecting();
};

} // namespace btframework
