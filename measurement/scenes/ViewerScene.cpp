#include "measurement/scenes/ViewerScene.h"

#include "core/text/StringUtils.h"
#include "database/DataKind.h"
#include "engine/runtime/Slices.h"
#include "measurement/ReadingPanels.h"
#include "screens/common/LinkIndicator.h"
#include "screens/common/Origin.h"
#include "screens/dialogs/BusyLayer.h"
#include "screens/dialogs/MessageBox.h"

using namespace btframework;
using namespace engine;

ViewerScene* ViewerScene::create(BTData* data, int originCode) {
    return makeWith<ViewerScene>([&](ViewerScene& scene) { return scene.init(data, originCode); },
                                 data->getModelName());
}

ViewerScene* ViewerScene::create(BTContext* context) {
    return create(context, nullptr);
}

ViewerScene* ViewerScene::create(BTContext* context, std::shared_ptr<Opening> opening) {
    return makeWith<ViewerScene>([&](ViewerScene& scene) { return scene.init(std::move(opening)); },
                                 context->data->getModelName());
}

bool ViewerScene::init(BTData* data, int originCode) {
    if (!context->beginTransaction(data, originCode, /*offline=*/true))
        return false;
    _opening = std::make_shared<Opening>(data);
    // What the database holds while the file is opened is a copy of what is on disk.
    datasource.setDurable(false);
    build();
    return true;
}

bool ViewerScene::init(std::shared_ptr<Opening> opening) {
    _opening = std::move(opening);
    datasource.setDurable(!isOpening());
    datasource.open(/*clear=*/false);
    build();
    return true;
}

void ViewerScene::build() {
    const std::string& kind = context->data->kind;
    const std::vector<std::string> pieces = StringUtils::split(kind, "/");
    shownFunction = pieces[0];
    if (shownFunction == FUNCTION_WATT && DataKind::named(kind))
        wiring = pieces[1];

    LinkIndicator::addSerialBox(*drawBands(fullTitle(), /*controlDevice=*/true), context->data->getSerialNo());
    handlingRotate();
    schedule(POLL_INTERVAL, [this](float dt) { context->polling(dt); });
    if (isOpening()) {
        _opening->shownKind = kind;
        _opening->shownSerial = context->data->getSerialNo();
        goOnOpening();
    }
}

void ViewerScene::goOnOpening() {
    // Nothing but the spinner and Back needs the frames meanwhile.
    if (!_opening->import) {
        Slices::run(
            *this, [this] { return _opening->read(); }, [this] { showRead(); }, Slices::Share::Foreground);
        return;
    }
    Slices::run(
        *this, [this] { return _opening->step(datasource); },
        [this] { _opening->import ? showOpened() : goOnOpening(); }, Slices::Share::Foreground);
}

void ViewerScene::showRead() {
    // The file now holds another kind, or another meter's readings: the header says so too.
    if (!_opening->readAsShown()) {
        rebuild();
        return;
    }
    goOnOpening();
}

bool ViewerScene::Opening::read() {
    if (data->readSome())
        return true;
    import = std::make_unique<FileImport>(data);
    return false;
}

bool ViewerScene::Opening::step(Datasource& datasource) {
    if (!cleared) {
        if (clearing.step(datasource))
            return true;
        // Rows added to a database that could not be emptied would mix with another file's.
        cleared = clearing.succeeded();
        return cleared;
    }
    if (import->step(datasource))
        return true;
    if (!import->sawAChange() || std::exchange(readAgain, true))
        return false;
    // It was written while it was read, or another file took its place: the rows so far go, and the file is read as
    // it is now, from what it says of itself on.
    clearing = {};
    cleared = false;
    import.reset();
    data->beginRefresh(/*force=*/true);
    return false;
}

void ViewerScene::showOpened() {
    const std::shared_ptr<Opening> opening = std::exchange(_opening, nullptr);
    datasource.setDurable(true);
    drawContents(true);
    const ImportResult::Status status = opening->import->result().status;
    // A kind that names no table, such as that of phase rotation, has nothing to show but the placeholder.
    const bool opened = opening->cleared &&
                        (status == ImportResult::Done || (status == ImportResult::UnknownKind && _showsPlaceholder));
    if (!opened)
        addChild(MessageBox::createError("err.openerror"));
}

Node* ViewerScene::createPanel(Size size, bool controlDevice) {
    // The file's rows are not all in yet.
    if (isOpening())
        return BusyLayer::create({{}, size});
    Node* panel = createReadingPanel(shownFunction, context, size, wiring, nullptr, controlDevice);
    _showsPlaceholder = panel == nullptr;
    return panel;
}

void ViewerScene::rebuild() {
    if (show(create(context, _opening)))
        datasource.close();
}

void ViewerScene::onBack() {
    context->endTransaction();
    if (returnToOrigin(context->originCode, context))
        datasource.close();
}
