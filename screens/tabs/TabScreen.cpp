#include "screens/tabs/TabScreen.h"

#include "core/models/ModelManager.h"
#include "engine/runtime/Slices.h"
#include "screens/common/SceneCommons.h"
#include "screens/dialogs/BusyLayer.h"
#include "screens/dialogs/ModalLayer.h"
#include "screens/tabs/SceneNewData.h"
#include "screens/tabs/SceneOpenData.h"
#include "screens/tabs/SceneRecentData.h"

using namespace engine;

namespace btframework {
namespace {

struct Tab {
    OriginCode code;
    const char* picture;
    const char* titleKey;
};

/// From left to right, which is by falling code.
constexpr Tab TABS[] = {
    {ORIGIN_RECENT_DATA, "recent", "scene.recentdata"},
    {ORIGIN_STORED_DATA, "folder", "scene.opendata"},
    {ORIGIN_NEW_MEASUREMENT, "around", "scene.newdata"},
};

/// More than a screen holds, and as many as the recent data lists.
constexpr int ROWS_AT_ONCE = 30;

} // namespace

TabScreen* TabScreen::create(int tab, const std::string& modelID) {
    switch (tab) {
    case ORIGIN_RECENT_DATA:
        return make<SceneRecentData>();
    case ORIGIN_STORED_DATA:
        return make<SceneOpenData>(modelID);
    case ORIGIN_NEW_MEASUREMENT:
        return make<SceneNewData>();
    default:
        return nullptr;
    }
}

Label* TabScreen::drawTitleHeader() {
    const char* key = std::ranges::find(TABS, _tab, &Tab::code)->titleKey;
    return addHeader()->addChild(Label::create(localized(key), {.font = FONT_MEDIUM, .size = 32 * uiScale()}),
                                 {8, headerLine()}, Anchor::Left);
}

void TabScreen::drawTabBar() {
    Node* footer = addFooter();
    float left = 0;
    for (const Tab& tab : TABS) {
        ButtonStyle style = iconButtonStyle(tab.picture, tab.code, std::bind_front(&TabScreen::touchTabCallback, this));
        if (tab.code == _tab)
            style.normal = style.pressed;
        Button* button = footer->addChild(Button::create(style), {left, 0}, Anchor::BottomLeft);
        if (tab.code != _tab)
            addButtonCaption(*button, localized(tab.titleKey));
        left += 160 * uiScale();
    }
}

void TabScreen::touchTabCallback(Widget* sender, TouchPhase phase) {
    const int tab = sender->getTag();
    if (phase != TouchPhase::Began || tab == _tab)
        return;
    willSwitchTab();
    show(create(tab), slideFrom(tab > _tab ? Anchor::Left : Anchor::Right));
}

void TabScreen::addNotice(Node& contents, const char* textKey) {
    contents.addChild(createRowText(localized(textKey), FONT_REGULAR, 22), {8, contents.getHeight() - 24 * uiScale()},
                      Anchor::Left);
}

void TabScreen::addDataList(Node& contents, const BTDataManager::DataList& list,
                            const std::function<void(Button&, Button&)>& prepareRow) {
    ListView* view = contents.addChild(ListView::create(contents.getContentSize()));
    // A model's folder can hold thousands of files, and a row takes a while to lay out. The rows in sight come at
    // once, and the others in the frames that follow.
    auto addRow = [view, list, prepareRow, size = contents.getContentSize(), index = size_t{0}]() mutable {
        if (index == list.size())
            return false;
        Button* row = SceneCommons::createBTDataListViewRow(list[index], "plate_b.png", size);
        row->setTag(int(index++));
        prepareRow(*row, static_cast<Button&>(*row->getChildByTag(TAG_MODEL_BUTTON)));
        view->pushBackItem(row);
        return true;
    };
    for (int count = 0; count < ROWS_AT_ONCE && addRow(); ++count) {
    }
    Slices::run(*view, addRow);
}

void TabScreen::whenIndexed(Node& contents, std::function<void()> fill) {
    if (BTDataManager::isUpToDate())
        return fill();
    // A file that changed since the index last looked is read again, and it may be long.
    BusyLayer* busy = contents.addChild(BusyLayer::create({{}, contents.getContentSize()}));
    Slices::run(
        contents, &BTDataManager::refreshSome,
        [busy, fill = std::move(fill)] {
            busy->removeFromParent();
            fill();
        },
        Slices::Share::Foreground);
}

void TabScreen::openData(BTData* data) {
    // Up before the viewer is made, so that the frame of the tap already shows it.
    ModalBusy* busy = addChild(ModalBusy::create());
    ModelDelegate* model = ModelManager::getModel(data->getModelName());
    if (!model || !show(model->createSubScene(data, _tab), flipForward()))
        busy->close();
}

} // namespace btframework
