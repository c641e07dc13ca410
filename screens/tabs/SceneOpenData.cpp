#include "screens/tabs/SceneOpenData.h"

#include "core/models/ModelManager.h"
#include "core/text/StringUtils.h"
#include "engine/runtime/Slices.h"
#include "screens/common/SceneCommons.h"
#include "screens/dialogs/ModalLayer.h"

#include <cstdlib>

using namespace engine;

namespace btframework {
namespace {

constexpr int TAG_DELETE = -101;
constexpr int TAG_CANCEL = -102;
constexpr int TAG_ALL = -103;

constexpr size_t MODEL_ID_LENGTH = 4;
constexpr float TILE_ROW_HEIGHT = 96;
constexpr float TILE_GAP = 8;
/// From this UI scale on, a portrait header has no room for a text beside the back arrow.
constexpr float CROWDED_SCALE = 0.75f;

/// The folder line shrinks to fit beside the title down to this size. Below it, the start of the path gives way
/// instead, as its end says more.
constexpr float SMALLEST_FOLDER_TEXT = 16;

/// Where the data files lie, with the home folder written as ~, as the user would type it.
std::string folderForUser() {
    std::string folder = BTDataManager::getInstanceAsItIs()->getStorageRoot();
    std::string_view home = std::getenv("HOME") ? std::getenv("HOME") : "";
    while (home.ends_with('/'))
        home.remove_suffix(1);
    if (!home.empty() && folder.starts_with(home) && folder[home.size()] == '/')
        folder.replace(0, home.size(), "~");
    return folder;
}

Label* createFolderLine(const std::string& folder, float width) {
    const auto textFor = [](const std::string& shown) { return "(" + localized("scene.saveto") + shown + ")"; };
    Label* line = createRowText(textFor(folder), FONT_REGULAR, 22, width, WHITE);
    // Whole folders go, from the left, until it can be read; the one that holds the files stays.
    const size_t lastFolder = folder.rfind('/', folder.size() - 2);
    for (size_t cut = folder.find('/', 1);
         cut <= lastFolder && line->getFittedSize() < SMALLEST_FOLDER_TEXT * uiScale(); cut = folder.find('/', cut + 1))
        line->setString(textFor(ELLIPSIS + folder.substr(cut)));
    return line;
}

Node* createModelTile(const std::string& modelName, int tag, TouchListener onTouch) {
    const std::string title = SceneCommons::withoutBrand(modelName);
    Sprite* tile = Sprite::create("modelbutton_b.png");
    tile->setTag(TAG_PLATE);
    tile->addChild(Button::create({.size = tile->getContentSize(),
                                   .title = title,
                                   .font = FONT_MEDIUM,
                                   .fontSize = 128.0f / title.size(),
                                   .tag = tag,
                                   .onTouch = std::move(onTouch)}));
    return tile;
}

} // namespace

SceneOpenData* SceneOpenData::create(const std::string& name, const BTDataManager::DataList& selection) {
    return make<SceneOpenData>(name, selection);
}

bool SceneOpenData::init(const std::string& name, const BTDataManager::DataList& selection) {
    _selection = selection;
    _modelID = SceneCommons::withoutBrand(name).substr(0, MODEL_ID_LENGTH);
    if (!ModelManager::getModel(_modelID))
        sceneid = Page::ModelSelection;
    else if (sceneid == Page::ModelSelection)
        sceneid = Page::DataList;

    switch (sceneid) {
    case Page::ModelSelection:
        drawContents_ModelSelection();
        drawHeader_ModelSelection();
        drawTabBar();
        break;
    case Page::DataList:
        drawContents_DataList();
        drawHeader_DataList();
        drawTabBar();
        break;
    case Page::DataDeletion:
        drawContents_DataDeletion();
        drawHeader_DataDeletion();
        drawFooter_DataDeletion();
        break;
    }
    handlingRotate();
    return true;
}

void SceneOpenData::turnTo(Page page) {
    sceneid = page;
    show(create(_modelID));
}

// Model selection

void SceneOpenData::drawContents_ModelSelection() {
    Node* contents = addContents();
    whenIndexed(*contents, [this, contents] { fillContents_ModelSelection(*contents); });
}

void SceneOpenData::fillContents_ModelSelection(Node& contents) {
    _modelNames = BTDataManager::getInstance()->getModelNameList();
    addNotice(contents, _modelNames.empty() ? "scene.nodeta" : "scene.modelselection");

    ListView* list = contents.addChild(ListView::create(contents.getContentSize().grown(0, -48 * uiScale())));
    Node* row = nullptr;
    float x = 0;
    for (int index = 0; index < std::ssize(_modelNames); ++index) {
        Node* tile = createModelTile(_modelNames[index], index,
                                     std::bind_front(&SceneOpenData::touchButtonCallback_ModelSelection, this));
        if (!row || x + TILE_GAP + tile->getWidth() > row->getWidth()) {
            row = Layout::create({list->getWidth(), TILE_ROW_HEIGHT});
            list->pushBackItem(row);
            x = 0;
        }
        row->addChild(tile, {x + TILE_GAP, TILE_ROW_HEIGHT / 2}, Anchor::Left);
        x += TILE_GAP + tile->getWidth();
    }
}

void SceneOpenData::drawHeader_ModelSelection() {
    const Label* title = drawTitleHeader();
    Node* header = title->getParent();
    // It shares the title's baseline rather than its middle.
    const float left = title->getPosition().x + title->getWidth() + 8;
    header->addChild(createFolderLine(folderForUser(), header->getWidth() - left - 8),
                     {left, title->getHeight() / 2 - 4 * uiScale()}, Anchor::Left);
}

void SceneOpenData::touchButtonCallback_ModelSelection(Widget* sender, TouchPhase phase) {
    if (phase == TouchPhase::Ended)
        show(create(_modelNames[sender->getTag()]), slideFrom(Anchor::Right));
}

// Data list

Node* SceneOpenData::addModelHeader() {
    Node* header = addHeader();
    const std::string& modelName = ModelManager::getModel(_modelID)->modelName;
    header->addChild(Label::create(padded(modelName), {.font = FONT_MEDIUM, .size = 32 * uiScale()}),
                     {header->getWidth() / 2, headerLine()});
    return header;
}

void SceneOpenData::drawContents_DataList() {
    Node* contents = addContents();
    whenIndexed(*contents, [this, contents] {
        _dataList = BTDataManager::getInstance()->getDataList(_modelID);
        addDataList(*contents, _dataList, [this](Button& row, Button& modelButton) {
            row.setTouchListener(std::bind_front(&SceneOpenData::touchButtonCallback_DataList, this));
            modelButton.setEnabled(false);
        });
    });
}

void SceneOpenData::drawHeader_DataList() {
    const TouchListener listener = std::bind_front(&SceneOpenData::touchButtonCallback_DataList, this);
    Node* header = addModelHeader();
    if (uiScale() < CROWDED_SCALE || !SceneCommons::isPortrait())
        addBackButtons(*header, "scene.back2model", listener);
    else
        addHeaderIcon(*header, "back", listener);
    addHeaderButton(*header, Anchor::Right, "scene.delete", TAG_DELETE, listener);
}

void SceneOpenData::touchButtonCallback_DataList(Widget* sender, TouchPhase phase) {
    const int tag = sender->getTag();
    if (phase == TouchPhase::Began && tag == TAG_BACK)
        show(create(""), slideFrom(Anchor::Left));
    else if (phase == TouchPhase::Began && tag == TAG_DELETE)
        turnTo(Page::DataDeletion);
    else if (phase == TouchPhase::Ended && tag >= 0)
        openData(_dataList[tag]);
}

// Deletion

void SceneOpenData::drawContents_DataDeletion() {
    Node* contents = addContents();
    whenIndexed(*contents, [this, contents] {
        _dataList = BTDataManager::getInstance()->getDataList(_modelID);
        addDataList(*contents, _dataList, [this](Button& row, Button& modelButton) {
            row.setTouchListener(std::bind_front(&SceneOpenData::touchButtonCallback_DataDeletion, this));
            modelButton.setEnabled(false);
            showSelection(row);
        });
    });
}

void SceneOpenData::drawHeader_DataDeletion() {
    const TouchListener listener = std::bind_front(&SceneOpenData::touchButtonCallback_DataDeletion, this);
    Node* header = addModelHeader();
    addHeaderButton(*header, Anchor::Left, "scene.all", TAG_ALL, listener);
    addHeaderButton(*header, Anchor::Right, "scene.cancel", TAG_CANCEL, listener);
}

void SceneOpenData::drawFooter_DataDeletion() {
    _trashButton = TrashButton::addTo(*addFooter(), "trash", TAG_DELETE,
                                      std::bind_front(&SceneOpenData::touchButtonCallback_DataDeletion, this));
    updateBadge();
}

void SceneOpenData::touchButtonCallback_DataDeletion(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended)
        return;
    switch (sender->getTag()) {
    case TAG_ALL:
        show(create(_modelID, _selection.size() == _dataList.size() ? BTDataManager::DataList() : _dataList));
        break;
    case TAG_CANCEL:
        turnTo(Page::DataList);
        break;
    case TAG_DELETE:
        addChild(MessageBox::createDeleteQuestion(_selection.size(), this));
        break;
    default:
        toggleSelection(*sender);
    }
}

void SceneOpenData::toggleSelection(Node& row) {
    BTData* data = _dataList[row.getTag()];
    if (std::erase(_selection, data) == 0)
        _selection.emplace_back(data);
    showSelection(row);
    updateBadge();
}

void SceneOpenData::showSelection(Node& row) const {
    const bool selected = std::ranges::count(_selection, _dataList[row.getTag()]) > 0;
    static_cast<Sprite*>(row.getChildByTag(TAG_PLATE))->setPicture(selected ? "plate_on.png" : "plate_off.png");
}

bool SceneOpenData::MessageBoxClosing(const MessageBox*, MessageBoxResult result) {
    if (result != RESULT_YES)
        return true;
    // So many files can be chosen that deleting them all would hold a frame, so they go a few at a time. Meanwhile
    // this page stays as it is, whatever the surface does: the next one is built once they are gone.
    unhandlingRotate();
    _busy = addChild(ModalBusy::create());
    _deleted = 0;
    _someKept = false;
    _someFailed = false;
    Slices::run(*this, std::bind_front(&SceneOpenData::deleteSome, this),
                std::bind_front(&SceneOpenData::showDeleted, this));
    return true;
}

bool SceneOpenData::deleteSome() {
    if (_deleted == _selection.size())
        return false;
    // The index as it is: a file that was kept has it look at the folders again, but only once the next page is built,
    // and the rest of the selection is of this look.
    const Removal removal = BTDataManager::getInstanceAsItIs()->deleteData(_selection[_deleted++]);
    _someKept |= removal == Removal::Kept;
    _someFailed |= removal == Removal::Failed;
    return true;
}

void SceneOpenData::showDeleted() {
    SceneOpenData* next = create(_modelID);
    if (show(next)) {
        // Each is told, so that no one takes a file that the list still shows for one that was deleted, nor the file
        // that took a kept one's name for the one that was chosen.
        std::string message = _someKept ? localized("err.deletekept") : "";
        if (_someFailed)
            message += (message.empty() ? "" : "\n") + localized("err.delete");
        if (!message.empty())
            next->addChild(MessageBox::create(message, localized("err.title"), MessageBox::OK));
        return;
    }
    _busy->removeFromParent();
    handlingRotate();
}

} // namespace btframework
