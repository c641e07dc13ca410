/*
 * Lists the newest data sets once the index is up to date; a tap on a row opens its data set, and
 * one on its model button leads to that model's stored data.
 */
#include "screens/tabs/SceneRecentData.h"

#include "screens/common/SceneCommons.h"

using namespace engine;

namespace btframework {
namespace {

constexpr int MOST_LISTED = 30;

} // namespace

bool SceneRecentData::init() {
    drawContents();
    drawTitleHeader();
    drawTabBar();
    handlingRotate();
    return true;
}

void SceneRecentData::drawContents() {
    Node* contents = addContents();
    whenIndexed(*contents, [this, contents] {
        // Kept in a member, as a row's tag is an index into it when a touch comes later.
        _dataList = BTDataManager::getInstance()->getRecentDataList(MOST_LISTED);
        if (_dataList.empty())
            return addNotice(*contents, "scene.nodeta");

        const TouchListener listener = std::bind_front(&SceneRecentData::touchButtonCallback, this);
        addDataList(*contents, _dataList, [listener](Button& row, Button& modelButton) {
            row.setTouchListener(listener);
            modelButton.setTouchListener(listener);
        });
    });
}

void SceneRecentData::touchButtonCallback(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended)
        return;
    // Rows and model buttons share this listener, and only the tag tells them apart.
    if (sender->getTag() == TAG_MODEL_BUTTON)
        show(create(ORIGIN_STORED_DATA, static_cast<Button*>(sender)->getTitleText()), slideFrom(Anchor::Right));
    else
        openData(_dataList[sender->getTag()]);
}

} // namespace btframework
