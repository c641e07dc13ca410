/*
 * Lays the measuring screen out in header, contents and footer, for normal use or for deleting
 * records, and drives it from two timers. One draws the display and the list and runs blink and
 * beep; the other polls the context and watches the link go down. Leaving takes two steps:
 * leaveFor ends the transaction and notes the destination, and updateContext changes the screen
 * once the disconnect is done. A new layout is a new screen made by rebuild, which hands on the
 * selection and the destination.
 */
#include "screens/generic/measuring/SceneMeasuring.h"

#include "screens/common/Bands.h"
#include "screens/common/LinkIndicator.h"
#include "screens/common/Origin.h"
#include "screens/common/SceneCommons.h"
#include "screens/generic/measuring/Signals.h"
#include "screens/generic/measuring/Tags.h"

using namespace engine;

namespace btframework {

using namespace measuring;

SceneMeasuring* SceneMeasuring::create(BTData* data, int originCode) {
    return make<SceneMeasuring>(data, originCode);
}

SceneMeasuring* SceneMeasuring::create(BTContext* context, const Selection* selection) {
    return make<SceneMeasuring>(context, selection);
}

bool SceneMeasuring::init(BTData* data, int originCode) {
    BTContext* context = BTContext::getInstance();
    // Creation fails when no transaction could begin. The path is set here and not in the other
    // init, so a rebuilt screen finds it in the context as it was.
    if (!context->beginTransaction(data, originCode, /*offline=*/false))
        return false;
    context->filePath = data->path;
    return init(context, nullptr);
}

bool SceneMeasuring::init(BTContext* context, const Selection* selection) {
    context->resumeTransaction();
    _context = context;
    // Kept apart from the context's mode, which switchMode changes while this screen still stands
    // with its old layout.
    _screenMode = context->screenMode;
    // Copied before anything is drawn: the original belongs to the previous screen, and the list
    // and the badge read this screen's copy.
    if (selection)
        _selection = *selection;

    const BandLayout bands = BandLayout::ofScreen();
    drawContents(bands.contents);
    drawHeader(bands.header);
    drawFooter(bands.footer);

    handlingRotate();
    schedule(POLL_INTERVAL, [this](float dt) { updateContext(dt); });
    scheduleUpdate([this](float elapsed) { update(elapsed); });
    return true;
}

// Contents

void SceneMeasuring::drawContents(const Rect& area) {
    Node& contents = *addBand(*this, area, MEASURING_COLORS.contents);
    isDeleting() ? drawContents_Delete(contents) : drawContents_Normal(contents);
}

void SceneMeasuring::drawContents_Normal(Node& contents) {
    const Rect all = contents.getBounds();
    const auto part = [&](Vec2 from, Vec2 to) { return Rect::between(all.at(from), all.at(to)); };
    if (_context->fullDisplay) {
        drawDisplay(contents, all);
    } else if (SceneCommons::isPortrait()) {
        // The corners are given as fractions of the area, from the bottom left. With contents 900
        // high the list takes 0 to 600 and the display 600 to 900.
        constexpr float LIST_SHARE = 2.0f / 3;
        drawDisplay(contents, part({0, LIST_SHARE}, Anchor::TopRight));
        drawDataList(contents, part(Anchor::BottomLeft, {1, LIST_SHARE}));
    } else {
        drawDisplay(contents, part(Anchor::BottomLeft, Anchor::Top));
        drawDataList(contents, part(Anchor::Bottom, Anchor::TopRight));
    }
}

void SceneMeasuring::drawContents_Delete(Node& contents) {
    drawDataList(contents, contents.getBounds());
}

void SceneMeasuring::drawDisplay(Node& contents, const Rect& area) {
    _displayArea = contents.addChild(make<DisplayArea>(_context, area.size, buttonListener()), area.center());
}

void SceneMeasuring::drawDataList(Node& contents, const Rect& area) {
    const float s = uiScale();
    // The list works in unscaled units and is scaled by s afterwards: an area of 402 by 601 at
    // scale 2 gives 200 by 300. The panel's height comes off after the division, so it counts in
    // those units too.
    Size size = area.size.grown(-2, -1) * (1 / s);
    if (!isDeleting()) {
        drawControlPanel(contents, area);
        size.height -= ControlPanel::HEIGHT;
    }
    const RecordList::Listeners listeners{.onTitles = buttonListener(),
                                          .onRow = onTap(&SceneMeasuring::touchButtonCallback_Row),
                                          .onComment = onTap(&SceneMeasuring::touchButtonCallback_Comment)};
    _recordList = make<RecordList>(_context, size, isDeleting() ? &_selection : nullptr, listeners);
    _recordList->setScale(s);
    contents.addChild(_recordList.get(), area.at(Anchor::Bottom), Anchor::Bottom);
}

void SceneMeasuring::drawControlPanel(Node& contents, const Rect& listArea) {
    _controlPanel = contents.addChild(make<ControlPanel>(_context, listArea.size.width, buttonListener()),
                                      listArea.at(Anchor::Top), Anchor::Top);
}

// Header and footer

void SceneMeasuring::drawHeader(const Rect& area) {
    Node& header = *addHeaderBand(*this, area, MEASURING_COLORS.header);
    addHeaderTitle(header, _context->data->getModelName());
    isDeleting() ? drawHeader_Delete(header) : drawHeader_Normal(header);
}

void SceneMeasuring::drawHeader_Normal(Node& header) {
    addBackButtons(header, "scene.back", buttonListener());
    LinkIndicator::addTo(header, _context->device, buttonListener());
}

void SceneMeasuring::drawHeader_Delete(Node& header) {
    addHeaderButton(header, Anchor::Left, "scene.all", TAG_ALL, buttonListener());
    addHeaderButton(header, Anchor::Right, "scene.cancel", TAG_CANCEL, buttonListener());
}

void SceneMeasuring::drawFooter(const Rect& area) {
    Node& footer = *addFooterBand(*this, area, MEASURING_COLORS.footer);
    isDeleting() ? drawFooter_Delete(footer) : drawFooter_Normal(footer);
}

void SceneMeasuring::drawFooter_Normal(Node& footer) {
    _saveBar = footer.addChild(make<SaveBar>(footer.getContentSize(), _context->autoChecked, buttonListener()));
}

void SceneMeasuring::drawFooter_Delete(Node& footer) {
    _trashButton = TrashButton::addTo(footer, "trash_o", TAG_DELETE, buttonListener());
    // A selection carried over by rebuild must show at once, and the button has to exist by now.
    updateBadge();
}

// Time, and leaving

void SceneMeasuring::update(float elapsed) {
    if (_displayArea)
        _displayArea->drawDisplay(elapsed);
    if (_recordList)
        _recordList->drawDataList();
    UpdateBlink(*_context);
    AudioPlay(*_context);
}

void SceneMeasuring::updateContext(float dt) {
    _context->polling(dt);
    const DisconnectState state = _context->disconnectState;
    if (state == _lastDisconnectState)
        return;
    // Any state that follows None brings up the overlay, once, as the old state is swapped out
    // here. A screen rebuilt while the link comes down starts at None again and so gets an overlay
    // of its own.
    if (std::exchange(_lastDisconnectState, state) == DisconnectState::None)
        addChild(ModalBusy::create());
    if (state == DisconnectState::Done)
        returnToOrigin(_destination, _context);
}

void SceneMeasuring::rebuild() {
    SceneMeasuring* next = create(_context, &_selection);
    // A rebuild can fall into the disconnect, and the next screen must then still know where to
    // go.
    if (show(next))
        next->_destination = _destination;
}

void SceneMeasuring::leaveFor(int destination) {
    // Also on the way to the picker: no screen from there on could stop it.
    stopBeep();
    _destination = destination;
    _context->endTransaction();
}

} // namespace btframework
