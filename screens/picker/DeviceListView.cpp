/*
 * Scans for meters over Bluetooth and lists those whose name belongs to a known model, inside a
 * parent or as a scene of its own. A poll compares the scanner's devices with _found by index, and
 * adds or redraws a row when a name has changed. A tap makes the main scene for that meter, and
 * leaveFor then stops the scan and the listeners. With a context, the list picks a meter for the
 * context's data set: only those of its model appear, and the context is polled as well.
 */
#include "screens/picker/DeviceListView.h"

#include "core/bridge/BLE.h"
#include "core/datasets/BTDataManager.h"
#include "core/models/ModelManager.h"
#include "core/text/StringUtils.h"
#include "screens/common/Bands.h"
#include "screens/common/SceneCommons.h"
#include "screens/common/Screen.h"
#include "screens/dialogs/ModalLayer.h"
#include "screens/generic/measuring/SceneMeasuring.h"

using namespace engine;

namespace btframework {
namespace {

Node* createSearchingRow(float width) {
    const float s = uiScale();
    Node* row = Sprite::createNineSlice("cell_1.png", {width, 32});
    const Label* text = row->addChild(createRowText(localized("devicelist.message1"), FONT_REGULAR, 22, 0, COLOR_DIM),
                                      row->getBounds().center());
    row->addChild(createSpinner(24 * s / 32), row->getBounds().center() - Vec2{text->getWidth() / 2 + 16 * s, 0});
    return row;
}

Button* createDeviceRow(float width, const ModelDelegate& model, const std::string& name, const std::string& address) {
    const float s = uiScale();
    const float left = 140 * s;
    // Two equal columns after the plate, with 24 left free at the right: at width 640 and scale 1
    // each is 238 wide, and the serial number spans 378 to 616.
    const float column = (width - left - 24 * s) / 2;
    auto* row = Button::create(boxButtonStyle("cell", {width, 48 * s}));
    SceneCommons::addModelPlate(*row, "plate_b.png", model.modelName, 5 * s)->setEnabled(false);

    Label* modelName = createRowText(model.modelName, FONT_REGULAR, 22, column);
    // Without an address the model name takes the middle of the 48 high row; otherwise it moves up
    // to make room for the second line.
    if (address.empty())
        row->addChild(modelName, {left, 24 * s}, Anchor::Left);
    else
        row->addChild(modelName, {left, 16 * s}, Anchor::BottomLeft);
    if (address != name)
        row->addChild(createRowText(address, FONT_REGULAR, 16, column, COLOR_MUTED), {left, 0}, Anchor::BottomLeft);

    auto* serialNo = Label::create(DeviceListView::getSerialNo(name), {.font = FONT_REGULAR,
                                                                       .size = 32 * s,
                                                                       .color = BLACK,
                                                                       .box = {column, 0},
                                                                       .align = Align::Center,
                                                                       .overflow = Overflow::Shrink});
    row->addChild(serialNo, {left + column, 24 * s}, Anchor::Left);
    return row;
}

} // namespace

Scene* DeviceListView::createScene(BTContext* context) {
    Scene* scene = Scene::create();
    return scene->addChild(create(context)) ? scene : nullptr;
}

bool DeviceListView::init(Node* parent, BTContext* context) {
    _context = context;
    const Rect area = parent ? parent->getBounds() : director().getVisibleRect();
    setPosition(area.origin);
    setContentSize(area.size);
    if (parent)
        parent->addChild(this);

    const Rect contents{{}, area.size.grown(0, context ? -64 * uiScale() : 0)};
    drawContents(contents);
    if (context) {
        drawHeader(Rect::between(contents.at(Anchor::TopLeft), getBounds().farCorner()));
        handlingRotate();
    }

    listen(EVENT_FOREGROUND, [this] {
        clearList();
        BLE::StartScan();
    });
    listen(EVENT_BACKGROUND, BLE::StopScan);
    listen(EVENT_EXIT, BLE::StopScan);
    schedule(POLL_INTERVAL, [this](float dt) { updatelist(dt); });
    rescan();
    return true;
}

void DeviceListView::handlingRotate() {
    listen(EVENT_SURFACE_CHANGED, [this] { director().replaceScene(createScene(_context)); });
}

void DeviceListView::unhandlingRotate() {
    director().getEvents().removeListeners(EVENT_SURFACE_CHANGED);
}

void DeviceListView::drawContents(const Rect& area) {
    if (_context)
        addBand(*this, area, TAB_COLORS.contents);
    _listView = addChild(ListView::create(area.size), area.center());
    _listView->setScrollBarEnabled(false);
}

void DeviceListView::drawHeader(const Rect& area) {
    Node* header = addHeaderBand(*this, area, MEASURING_COLORS.header);
    addHeaderIcon(*header, "closedown", buttonListener());
    auto* close = Button::create(textButtonStyle(localized("devicelist.close"), {}, TAG_BACK, buttonListener()));
    // Placed by the width of its text: at 100 wide and scale 1 the centre lies at 126. The button
    // is widened only afterwards, so that the extra width doesn't enter into the position.
    header->addChild(close, {76 * uiScale() + close->getWidth() / 2, headerLine()});
    close->setContentSize(close->getContentSize().grown(30, 0));
    addHeaderTitle(*header, _context->data->getModelName());
}

void DeviceListView::dispose() {
    BLE::StopScan();
    director().getEvents().remove(*this);
}

void DeviceListView::rescan() {
    BLE::StopScan();
    clearList();
    // This row isn't in _found, so it has no index, and it stays above the meters, which are added
    // behind it.
    _listView->pushBackItem(createSearchingRow(_listView->getWidth()));
    BLE::StartScan();
}

void DeviceListView::clearList() {
    // Emptying _found along with the rows makes the next polls take each name as new and build its
    // row again.
    _listView->removeAllItems();
    _found.clear();
}

void DeviceListView::updatelist(float dt) {
    if (_context)
        _context->polling(dt);
    const int found = BLE::GetDeviceCount();
    // Never shrinks here, so rows stay when fewer devices are reported: with 5 slots and 3
    // devices, slots 3 and 4 are kept.
    _found.resize(std::max<size_t>(_found.size(), found));
    for (int index = 0; index < found; ++index)
        addDevice(index);
}

void DeviceListView::addDevice(int index) {
    Found& found = _found[index];
    std::string name = BLE::GetDeviceName(index);
    // An unchanged name means no work, so a poll doesn't rebuild a row that is being touched.
    if (name == found.heard)
        return;
    found.heard = name;
    // A meter that has been linked may go by the name in its GAP service, which names no meter: it stays listed.
    const ModelDelegate* model = ModelManager::getModel(name);
    if (!model || (_context && model->modelID != _context->data->getModelID()))
        return;
    found.listed = std::move(name);
    // The holder is put into the list once per device; a later name only swaps the button inside
    // it, so the order of the rows holds.
    if (!found.row) {
        found.row = Node::create({_listView->getWidth(), 48 * uiScale()});
        _listView->pushBackItem(found.row);
    }
    showDevice(index, *model);
}

void DeviceListView::showDevice(int index, const ModelDelegate& model) {
    const Found& found = _found[index];
    Button* button = createDeviceRow(found.row->getWidth(), model, found.listed, BLE::GetDeviceAddress(index));
    // The tag leads a tap back to _found and to the scanner's own list, both by the same index.
    button->setTag(index);
    button->setTouchListener(buttonListener());
    found.row->removeAllChildren();
    found.row->addChild(button, found.row->getBounds().center());
}

void DeviceListView::touchButtonCallback(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended)
        return;
    if (sender->getTag() == TAG_BACK)
        leaveFor(SceneMeasuring::create(_context->data, _context->originCode), slideFrom(Anchor::Top));
    else if (sender->getTag() >= 0 && sender->getTag() < std::ssize(_found))
        openDevice(sender->getTag());
}

void DeviceListView::openDevice(int index) {
    // The name that was listed, not the present one, which may lead to no model once the meter has
    // been linked.
    const std::string name = _found[index].listed;
    const std::string address = BLE::GetDeviceAddress(index);
    ModelDelegate* model = ModelManager::getModel(name);
    if (!model)
        return;

    // With a context, the data set takes on the meter before the scene that works with it is made.
    if (_context) {
        _context->data->setDeviceInfo(getSerialNo(name), address);
        leaveFor(model->createMainScene(_context->data, _context->originCode), slideFrom(Anchor::Top));
    } else {
        // The index looks at the folders again after this anyway, and a tab does it in slices.
        BTData* data = BTDataManager::getInstanceAsItIs()->createData(model->modelID, model->modelName,
                                                                      getSerialNo(name), address);
        leaveFor(model->createMainScene(data, ORIGIN_NEW_MEASUREMENT), flipForward());
    }
}

void DeviceListView::leaveFor(Scene* next, Transition transition) {
    // If the change of scene is refused, the list stays in use and goes on scanning.
    if (!director().replaceScene(next, std::move(transition)))
        return;
    // Covers the list during the transition. With its listeners gone, a return to the foreground
    // no longer restarts the scan.
    addChild(ModalBusy::create());
    dispose();
}

std::string DeviceListView::getSerialNo(const std::string& name) {
    const size_t hyphen = name.find('-');
    // Takes what follows the first hyphen, without commas and line breaks: M-12-7 gives #12-7, and
    // a name with no hyphen gives an empty text.
    return hyphen == std::string::npos ? "" : "#" + StringUtils::without(name.substr(hyphen + 1), ",\r\n");
}

} // namespace btframework
