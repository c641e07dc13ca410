#include "measurement/scenes/LiveScene.h"

#include "core/link/MeterProtocol.h"
#include "core/link/MeterReply.h"
#include "core/text/StringUtils.h"
#include "database/DataKind.h"
#include "database/RecordLine.h"
#include "database/UnbalancedSteps.h"
#include "engine/runtime/Slices.h"
#include "measurement/ReadingPanels.h"
#include "screens/common/LinkIndicator.h"
#include "screens/common/Origin.h"
#include "screens/dialogs/ModalLayer.h"

#include <map>

using namespace btframework;
using namespace engine;

namespace {

constexpr int TICK_MS = 10;
/// How long a silent meter is left alone before it is asked for its function.
constexpr int QUERY_MS_WHILE_UNKNOWN = 2000;
constexpr int QUERY_MS = 10000;
constexpr int LEAVE_TIMEOUT_MS = 10000;

bool isWiring(const std::string& word) {
    return DataKind::of(Table::WATT, word) || UnbalancedSteps::isUnbalanced(word);
}

/// Whether a record line is whole, so that it may tell what the meter does: a reading that the database would store, or
/// a line of one of the meter's functions, with its time, as the meter sends when it starts or ends a measurement or
/// stands on its setup. A line that came garbled can hold anything at its head.
bool isWhole(const RecordFields& fields) {
    const std::string marker = fieldOrEmpty(fields, MARKER_FIELD);
    const std::string function = fieldOrEmpty(fields, FUNCTION_FIELD);
    if (marker != "START" && marker != "END" && function != FUNCTION_SETUP)
        return isWholeReading(fields);
    return recordTimeOf(fields) && std::ranges::find(protocol::FUNCTIONS, function) != std::end(protocol::FUNCTIONS);
}

} // namespace

LiveScene* LiveScene::create(BTData* data, int originCode) {
    return makeWith<LiveScene>([&](LiveScene& scene) { return scene.init(data, originCode); }, data->getModelName());
}

LiveScene* LiveScene::create(BTContext* context) {
    return makeWith<LiveScene>([](LiveScene& scene) { return scene.init(Start::Rebuild); },
                               context->data->getModelName());
}

LiveScene::LiveScene(const std::string& modelName) : MeterScene(modelName), _memory(memoryOf(modelName)) {}

LiveScene::Memory& LiveScene::memoryOf(const std::string& modelName) {
    static std::map<std::string, Memory> memories;
    return memories[modelName];
}

std::string LiveScene::sec2timestamp(RecordTime seconds) {
    return StringUtils::convertLongDatetimeFormat(toCalendar(seconds));
}

// Building

bool LiveScene::init(BTData* data, int originCode) {
    return context->beginTransaction(data, originCode, /*offline=*/false) && init(Start::Fresh);
}

bool LiveScene::init(Start start) {
    shownFunction = _reportedFunction = _memory.lastFunction;
    wiring = _memory.lastWiring;
    _memory.mustClear |= start == Start::Fresh;
    if (start == Start::Fresh)
        _memory.toldStorage = Storage::Stored;
    openDatabase();
    context->resumeTransaction();

    const std::string title = shownFunction == FUNCTION_UNKNOWN ? context->data->getModelName() : fullTitle();
    Node* header = drawBands(title, /*controlDevice=*/start == Start::Fresh);
    LinkIndicator::addTo(*header, context->device);
    _storageNotice = StorageNotice::addTo(*header, *this, _memory.toldStorage);

    handlingRotate();
    listen(EVENT_BACKGROUND, [this] { sendIfConnected(protocol::STOP_READINGS); });
    listen(EVENT_FOREGROUND, [this] {
        sendIfConnected(protocol::START_READINGS);
        rebuild();
    });
    schedule(TICK_MS / 1000.0f, [this](float) { _clockMs += TICK_MS; });
    schedule(POLL_INTERVAL, [this](float dt) { updateContext(dt); });
    scheduleUpdate([this](float) { checkFunc(); });
    return true;
}

Node* LiveScene::createPanel(Size size, bool controlDevice) {
    if (shownFunction == FUNCTION_PHASE)
        return createPhasePanel(context, size);
    if (shownFunction == FUNCTION_SETUP)
        return createSetupPanel(size, this);
    return createReadingPanel(shownFunction, context, size, wiring, this, controlDevice);
}

void LiveScene::removePanel() {
    receiver = nullptr;
    MeterScene::removePanel();
}

void LiveScene::redrawContents(bool controlDevice) {
    if (datasource.busy)
        _redrawWhenFree = _redrawWhenFree.value_or(false) || controlDevice;
    else
        drawContents(controlDevice);
}

void LiveScene::rebuild() {
    _rebuildWhenFree = datasource.busy;
    if (_rebuildWhenFree)
        return;
    _memory.lastFunction = shownFunction;
    if (show(create(context)))
        datasource.close();
}

// Following the meter

/// Tried again for every reading, so that a disk that was full for a moment does not cost the whole measurement.
bool LiveScene::openDatabase() {
    if (_isDatabaseOpen || _clearing)
        return _isDatabaseOpen;
    if (!_memory.mustClear)
        return _isDatabaseOpen = datasource.open(/*clear=*/false);

    // Deleted rows are worth nothing after a power cut.
    datasource.setDurable(false);
    _clearing = std::make_unique<Datasource::Clearing>();
    Slices::run(
        *this, [this] { return _clearing->step(datasource); },
        [this] {
            datasource.setDurable(true);
            _isDatabaseOpen = std::exchange(_clearing, nullptr)->succeeded();
            _memory.mustClear = !_isDatabaseOpen;
            lendDatabase();
        });
    return false;
}

void LiveScene::updateContext(float dt) {
    context->polling(dt);
    // Readings wait in the queue while the database is emptied.
    if (context->device && !context->device->repository().empty() && !_clearing)
        takeRecordLine(context->device->retrieveData());
    _storageNotice->follow(storage(), dt);
    watchDisconnection();
}

void LiveScene::takeRecordLine(const std::string& line) {
    // Before anything is done with it. A line that is not whole changes nothing, and counts nowhere.
    const RecordFields fields = StringUtils::split(line);
    if (!isWhole(fields))
        return;
    const auto field = [&](RecordField index) { return fieldOrEmpty(fields, index); };

    // A line that came garbled can hold anything there, and would take the page to a wiring that has no readings.
    if (const std::string wiringField = field(FIRST_DATA_FIELD);
        field(FUNCTION_FIELD) == FUNCTION_WATT && isWiring(wiringField))
        _memory.lastWiring = wiring = wiringField;
    if (field(MARKER_FIELD) == "END")
        return;

    setFunc(field(FUNCTION_FIELD));
    if (field(MARKER_FIELD) == "START") {
        if (field(FUNCTION_FIELD) == shownFunction)
            redrawContents(true);
    } else if (openDatabase() && datasource.add(context->device->serialNo, line) && field(MODE_FIELD) != "STBY") {
        ++_storedReadings;
    }
}

void LiveScene::setFunc(const std::string& function) {
    _reportedFunction = function;
    _functionInfoTime = _clockMs;
}

void LiveScene::checkFunc() {
    if (datasource.busy)
        return;
    if (_rebuildWhenFree) {
        rebuild();
        return;
    }
    if (const auto controlDevice = std::exchange(_redrawWhenFree, std::nullopt))
        drawContents(*controlDevice);
    if (shownFunction != _reportedFunction) {
        shownFunction = _reportedFunction;
        redrawContents(true);
    }
    if (_clockMs - _functionInfoTime >= (shownFunction == FUNCTION_UNKNOWN ? QUERY_MS_WHILE_UNKNOWN : QUERY_MS)) {
        sendCommand(protocol::query(protocol::WIRING));
        sendCommand(protocol::query(protocol::FUNCTION));
        _functionInfoTime = _clockMs;
    }
}

// Commands

void LiveScene::sendCommand(const std::string& command) {
    if (MeterDevice* device = getDevice())
        device->sendCustomCommand(command, this);
}

void LiveScene::sendIfConnected(std::string_view payload) {
    if (MeterDevice* device = getDevice(); device && device->status == BTStatus::CONNECTED)
        device->send(payload.data(), int(payload.size()));
}

void LiveScene::onReceived(const std::string& reply) {
    // A function that this app does not know, or an empty value, is news all the same: the placeholder shows it.
    if (const MeterReply answer(reply); answer.code() == protocol::FUNCTION) {
        if (const auto function = answer.choice(protocol::FUNCTIONS, FUNCTION_UNKNOWN))
            setFunc(*function);
    }
    if (receiver)
        receiver->onReceived(reply);
}

void LiveScene::onCommandDropped(const std::string& command) {
    if (receiver)
        receiver->onCommandDropped(command);
}

// Leaving

void LiveScene::onBack() {
    _backPressTime = _clockMs;
    _leaveOrigin = context->originCode;
    context->endTransaction();
    removePanel();
}

void LiveScene::watchDisconnection() {
    const bool timedOut = _backPressTime && _clockMs - *_backPressTime > LEAVE_TIMEOUT_MS;
    const DisconnectState state = timedOut ? DisconnectState::Done : context->disconnectState;
    if (state == _seenDisconnectState)
        return;
    if (std::exchange(_seenDisconnectState, state) == DisconnectState::None)
        addChild(ModalBusy::create());
    if (state == DisconnectState::Done && returnToOrigin(_leaveOrigin, context)) {
        _memory.lastFunction = FUNCTION_UNKNOWN;
        datasource.close();
    }
}
