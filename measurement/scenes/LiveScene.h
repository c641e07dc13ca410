#pragma once

#include "core/link/MeterDevice.h"
#include "measurement/scenes/MeterScene.h"
#include "measurement/scenes/StorageNotice.h"

#include <optional>

/// A running measurement. It keeps the link polled, stores the meter's record lines in the working database, and shows
/// the panel for whatever function the meter's dial is on.
class LiveScene : public MeterScene, public MeterDeviceDelegate {
public:
    /// Begins a live transaction, with an empty database. Null when a transaction is open already.
    static LiveScene* create(btframework::BTData* data, int originCode);
    /// Carries on with the context's measurement.
    static LiveScene* create(btframework::BTContext* context);
    explicit LiveScene(const std::string& modelName);

    /// As in "2024/03/07 09:05:03".
    static std::string sec2timestamp(RecordTime seconds);

    /// Makes the panel anew. `controlDevice` lets it set the meter's modes. While the datasource is busy, as it is for
    /// the whole of a save, that waits: the save would go with the panel.
    void redrawContents(bool controlDevice);
    /// Queues a command. `receiver` hears how it ends.
    void sendCommand(const std::string& command);
    /// Null when the data set names no meter.
    MeterDevice* getDevice() const { return dynamic_cast<MeterDevice*>(context->device.get()); }
    /// How many readings this scene has stored, for whatever page.
    std::int64_t storedReadings() const { return _storedReadings; }
    /// Takes it that the meter has reported this function.
    void setFunc(const std::string& function);

    void onReceived(const std::string& reply) override;
    void onCommandDropped(const std::string& command) override;

    /// The panel on show, if it has asked for the meter's replies by putting itself here.
    MeterDeviceDelegate* receiver = nullptr;

private:
    /// What a model's scenes hand on to each other.
    struct Memory {
        std::string lastFunction = FUNCTION_UNKNOWN;
        std::string lastWiring;
        /// The database has yet to be emptied for this measurement.
        bool mustClear = false;
        Storage toldStorage = Storage::Stored;
    };

    /// A rebuilt scene keeps the stored readings and leaves the meter's modes alone.
    enum class Start { Fresh, Rebuild };

    static Memory& memoryOf(const std::string& modelName);

    bool init(btframework::BTData* data, int originCode);
    bool init(Start start);
    engine::Node* createPanel(engine::Size size, bool controlDevice) override;
    void removePanel() override;
    void rebuild() override;

    bool openDatabase();
    bool isDatabaseReady() const override { return !_clearing; }
    /// Readings wait in the queue while the database is emptied, so none is lost meanwhile.
    Storage storage() const {
        return _isDatabaseOpen ? datasource.storage() : _clearing ? Storage::Stored : Storage::Lost;
    }
    void updateContext(float dt);
    void takeRecordLine(const std::string& line);
    void checkFunc();
    void sendIfConnected(std::string_view payload);

    void onBack() override;
    void watchDisconnection();

    Memory& _memory;
    bool _isDatabaseOpen = false;
    /// Of the rows that the last measurement or file left, which can take many frames.
    std::unique_ptr<Datasource::Clearing> _clearing;
    engine::Ptr<StorageNotice> _storageNotice;
    std::int64_t _storedReadings = 0;
    std::string _reportedFunction = FUNCTION_UNKNOWN;

    // In milliseconds of the scene's own clock, which stands still in the background.
    std::int64_t _clockMs = 0;
    std::int64_t _functionInfoTime = 0;
    std::optional<std::int64_t> _backPressTime;

    /// What waits for the datasource to be free: a new panel, with or without the meter's modes, or a new scene.
    std::optional<bool> _redrawWhenFree;
    bool _rebuildWhenFree = false;

    btframework::DisconnectState _seenDisconnectState = btframework::DisconnectState::None;
    int _leaveOrigin = btframework::ORIGIN_DEVICE_PICKER;
};

using Scene5810Main = LiveScene;
using Scene5812Main = LiveScene;
