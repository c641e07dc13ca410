#include "measurement/scenes/ViewerScene.h"

#include "core/text/StringUtils.h"
#include "database/DataKind.h"
#include "measurement/ReadingPanels.h"
#include "screens/common/LinkIndicator.h"
#include "screens/common/Origin.h"
#include "screens/dialogs/MessageBox.h"

using namespace btframework;
using namespace engine;

ViewerScene* ViewerScene::create(BTData* data, int originCode) {
    return makeWith<ViewerScene>([&](ViewerScene& scene) { return scene.init(data, originCode); },
                                 data->getModelName());
}

ViewerScene* ViewerScene::create(BTContext* context) {
    return makeWith<ViewerScene>([](ViewerScene& scene) { return scene.init(); }, context->data->getModelName());
}

bool ViewerScene::init(BTData* data, int originCode) {
    if (!context->beginTransaction(data, originCode, /*offline=*/true))
        return false;
    const bool imported = datasource.open(/*clear=*/true) && datasource.importFile(data).status == ImportResult::Done;
    build();
    if (!imported)
        addChild(MessageBox::createError("err.openerror"));
    return true;
}

bool ViewerScene::init() {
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

    LinkIndicator::addSerialBox(*drawFrame(fullTitle(), /*controlDevice=*/true), context->data->getSerialNo());
    handlingRotate();
    schedule(POLL_INTERVAL, [this](float dt) { context->polling(dt); });
}

Node* ViewerScene::createPanel(Size size, bool controlDevice) {
    return createReadingPanel(shownFunction, context, size, wiring, nullptr, controlDevice);
}

void ViewerScene::rebuild() {
    if (show(create(context)))
        datasource.close();
}

void ViewerScene::onBack() {
    context->endTransaction();
    if (returnToOrigin(context->originCode, context))
        datasource.close();
}
