/*
 * Declares a screen that is also the delegate of the dialogs it opens, so their answers come back
 * to it as calls. _recordIndex ties the parts together: paging writes it, while editing, deletion,
 * the map and rebuilding read it. The page view and the paging buttons exist only once init() has
 * made them.
 */
#pragma once

#include "screens/common/Screen.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/generic/details/RecordPage.h"
#include "screens/generic/dialogs/CommentEditor.h"

namespace btframework {

/// The record-detail screen: the records of the open data set, one to a page and the newest first. The transaction
/// runs on while it is shown.
class SceneDataDetails : public Screen, public MessageBoxDelegate, public CommentEditorDelegate {
public:
    static SceneDataDetails* create(BTContext* context, int recordIndex);
    bool init(BTContext* context, int recordIndex);

    bool MessageBoxClosing(const MessageBox* box, MessageBoxResult result) override;
    bool CommentEditorClosing(CommentEditor* editor, CommentEditorResult result) override;

private:
    void createPortraite(engine::Node& layer) { addPages(layer, RecordPage::Blocks::portrait(layer.getContentSize())); }
    void createLandscape(engine::Node& layer) {
        addPages(layer, RecordPage::Blocks::landscape(layer.getContentSize()));
    }
    void addPages(engine::Node& layer, const RecordPage::Blocks& blocks);
    engine::Button* addCornerButton(engine::Node& layer, const char* picture, int tag, engine::Vec2 corner);

    // Bound to a plain pointer, so the listener must not be called once the screen is gone.
    engine::TouchListener buttonListener() { return std::bind_front(&SceneDataDetails::touchButtonCallback, this); }
    void touchButtonCallback(engine::Widget* sender, engine::TouchPhase phase);
    void turnTo(int page);
    void pageviewCallBack();
    void updateButtons();
    void openCommentEditor();
    bool openMap();

    void updateContext(float dt);
    // Starts a new screen on the same record, which makes init() choose between portrait and
    // landscape afresh.
    void rebuild() override { show(create(_context, _recordIndex)); }
    int recordCount() const { return int(_context->data->records.size()); }
    // Builds a new Record at each call. To change one, keep it in a variable and store that same
    // object, as CommentEditorClosing() does.
    Record currentRecord() const { return {*_context, size_t(_recordIndex)}; }

    BTContext* _context = nullptr;
    /// Of the record on the current page.
    int _recordIndex = 0;
    int _initialRecordCount = 0;
    engine::Ptr<engine::PageView> _pageView;
    engine::Ptr<engine::Button> _prevButton;
    engine::Ptr<engine::Button> _nextButton;
};

} // namespace btframework
