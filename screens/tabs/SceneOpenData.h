#pragma once

#include "screens/common/TrashButton.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/tabs/TabScreen.h"

namespace btframework {

/// The stored-data tab: choose a model, then open or delete its data sets. Every change of page is a new screen.
class SceneOpenData : public TabScreen, public MessageBoxDelegate {
public:
    /// `name` is a model's id or name, with or without its brand. Any other text leads to the model selection.
    static SceneOpenData* create(const std::string& name, const BTDataManager::DataList& selection = {});
    SceneOpenData() : TabScreen(ORIGIN_STORED_DATA) {}
    bool init(const std::string& name, const BTDataManager::DataList& selection = {});

    bool MessageBoxClosing(const MessageBox* box, MessageBoxResult result) override;

private:
    enum class Page { ModelSelection, DataList, DataDeletion };

    void drawContents_ModelSelection();
    void fillContents_ModelSelection(engine::Node& contents);
    void drawHeader_ModelSelection();
    void touchButtonCallback_ModelSelection(engine::Widget* sender, engine::TouchPhase phase);

    void drawContents_DataList();
    void drawHeader_DataList();
    void touchButtonCallback_DataList(engine::Widget* sender, engine::TouchPhase phase);

    void drawContents_DataDeletion();
    void drawHeader_DataDeletion();
    void drawFooter_DataDeletion();
    void touchButtonCallback_DataDeletion(engine::Widget* sender, engine::TouchPhase phase);

    engine::Node* addModelHeader();
    void toggleSelection(engine::Node& row);
    void showSelection(engine::Node& row) const;
    void updateBadge() { _trashButton->updateBadge(_selection.size()); }
    bool deleteSome();
    void showDeleted();
    void turnTo(Page page);
    void rebuild() override { show(create(_modelID, _selection)); }

    /// Outlives the screen, so that a rebuild or a return from the viewer lands on the same page.
    static inline Page sceneid = Page::ModelSelection;

    std::string _modelID;
    std::vector<std::string> _modelNames;
    BTDataManager::DataList _dataList;
    BTDataManager::DataList _selection;
    engine::Ptr<TrashButton> _trashButton;
    engine::Ptr<engine::Node> _busy; ///< Over the page while the selection is deleted.
    size_t _deleted = 0;             ///< Of the selection, those whose deletion has been tried.
    bool _someKept = false;          ///< As another program had put a file in their place, or written them.
    bool _someFailed = false;
};

} // namespace btframework
