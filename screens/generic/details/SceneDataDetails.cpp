/*
 * Shows the records as a page view, newest first, with four corner buttons. Taps from the corners
 * and from the pages arrive at one callback, which sorts them by tag. Every turn of a page ends in
 * pageviewCallBack(), which keeps _recordIndex in step with the page on show; the comment editor,
 * the delete question and the map all work on the record at that index. When a record is deleted
 * or a new one arrives, the whole screen is replaced instead of its pages being patched.
 */
#include "screens/generic/details/SceneDataDetails.h"

#include "core/bridge/NativeInterface.h"
#include "screens/common/Bands.h"
#include "screens/common/SceneCommons.h"
#include "screens/generic/measuring/SceneMeasuring.h"

using namespace engine;

namespace btframework {
namespace {

// These share one switch with TAG_BACK and the page's own TAG_COMMENTS and TAG_MAP, so no two
// values may be equal.
constexpr int TAG_TRASH = -110;
constexpr int TAG_NEWER = -111;
constexpr int TAG_OLDER = -112;

} // namespace

SceneDataDetails* SceneDataDetails::create(BTContext* context, int recordIndex) {
    return make<SceneDataDetails>(context, recordIndex);
}

bool SceneDataDetails::init(BTContext* context, int recordIndex) {
    _context = context;
    // The baseline for updateContext(): a count above it means that a record has come in since the
    // pages were made.
    _initialRecordCount = recordCount();

    Node& layer = *addBand(*this, director().getVisibleRect(), MEASURING_COLORS.header);
    SceneCommons::isPortrait() ? createPortraite(layer) : createLandscape(layer);
    addCornerButton(layer, "back_b.png", TAG_BACK, Anchor::TopLeft);
    addCornerButton(layer, "trash_b.png", TAG_TRASH, Anchor::TopRight);
    _prevButton = addCornerButton(layer, "previtem.png", TAG_NEWER, Anchor::BottomLeft);
    _nextButton = addCornerButton(layer, "nextitem.png", TAG_OLDER, Anchor::BottomRight);
    // Pages run against the record order: of 5 records, index 4 is page 0 and index 1 is page 5 -
    // 1 - 1 = 3. This comes after the buttons because turning ends in updateButtons(), which uses
    // both paging buttons unchecked.
    turnTo(recordCount() - 1 - recordIndex);

    handlingRotate();
    schedule(POLL_INTERVAL, [this](float dt) { updateContext(dt); });
    return true;
}

void SceneDataDetails::addPages(Node& layer, const RecordPage::Blocks& blocks) {
    const Size size = layer.getContentSize();
    _pageView = layer.addChild(PageView::create(size));
    for (int index = recordCount() - 1; index >= 0; --index)
        _pageView->pushBackItem(make<RecordPage>(_context, Record(*_context, index), size, blocks, buttonListener()));
    _pageView->setTurnListener([this] { pageviewCallBack(); });
}

// The corner serves twice, as the point in the layer's bounds and as the button's own anchor, so
// the button lies inside the layer.
Button* SceneDataDetails::addCornerButton(Node& layer, const char* picture, int tag, Vec2 corner) {
    return layer.addChild(Button::create({.normal = picture, .tag = tag, .onTouch = buttonListener()}),
                          layer.getBounds().at(corner), corner);
}

void SceneDataDetails::touchButtonCallback(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended)
        return;
    switch (sender->getTag()) {
    case TAG_BACK:
        show(SceneMeasuring::create(_context), flipBack());
        break;
    case TAG_TRASH:
        // Nothing is removed yet; the answer comes back through MessageBoxClosing().
        addChild(MessageBox::create(localized("scene.detailviewdeleteconfirm"), localized("scene.confirm"),
                                    MessageBox::YES_NO | MessageBox::ICON_QUESTION, this));
        break;
    case TAG_NEWER:
        // No range check is needed, because updateButtons() hides this button on page 0 and its
        // counterpart on the last page.
        turnTo(_pageView->getCurrentPageIndex() - 1);
        break;
    case TAG_OLDER:
        turnTo(_pageView->getCurrentPageIndex() + 1);
        break;
    case RecordPage::TAG_COMMENTS:
        openCommentEditor();
        break;
    case RecordPage::TAG_MAP:
        openMap();
        break;
    default:
        break;
    }
}

// Paging

void SceneDataDetails::turnTo(int page) {
    _pageView->setCurrentPageIndex(page);
    // Called directly, so that index and buttons are right whether or not the page view reports a
    // turn made by code. Running it twice does no harm, as it derives everything from the current
    // page.
    pageviewCallBack();
}

void SceneDataDetails::pageviewCallBack() {
    if (const Node* page = _pageView->getCurrentPage())
        _recordIndex = page->getTag();
    updateButtons();
}

void SceneDataDetails::updateButtons() {
    const int page = _pageView->getCurrentPageIndex();
    _prevButton->setVisible(page > 0);
    _nextButton->setVisible(page < _pageView->getPageCount() - 1);
}

// Only growth counts. With a baseline of 5, a sixth record opens a new screen on index 5, its page
// 0, and that screen takes 6 as its own baseline.
void SceneDataDetails::updateContext(float dt) {
    _context->polling(dt);
    if (recordCount() > _initialRecordCount)
        show(create(_context, recordCount() - 1));
}

// The record on show

void SceneDataDetails::openCommentEditor() {
    const Record record = currentRecord();
    addChild(CommentEditor::create(record.get(RECORD_COMMENT1), record.get(RECORD_COMMENT2), this));
}

// The page's text changes only after a successful store. The editor closes even when the write
// fails, and the error then appears over the screen.
bool SceneDataDetails::CommentEditorClosing(CommentEditor* editor, CommentEditorResult result) {
    if (result != RESULT_OK)
        return true;
    Record record = currentRecord();
    record.set(RECORD_COMMENT1, editor->comment1);
    record.set(RECORD_COMMENT2, editor->comment2);
    if (record.store())
        static_cast<RecordPage*>(_pageView->getCurrentPage())->showComments(record);
    else
        addChild(MessageBox::createError("err.write"));
    return true;
}

bool SceneDataDetails::MessageBoxClosing(const MessageBox*, MessageBoxResult result) {
    if (result != RESULT_YES)
        return true;
    // The index is kept but clamped to the records left: after the last of 5 is deleted, min(4, 4
    // - 1) opens index 3. With none left there is no page to show, hence the way back to
    // measuring.
    if (!Record::remove(*_context, {unsigned(_recordIndex)}))
        addChild(MessageBox::createError("err.write"));
    else if (recordCount() == 0)
        show(SceneMeasuring::create(_context), fadeThrough(BLACK));
    else
        show(create(_context, std::min(_recordIndex, recordCount() - 1)), fadeThrough(BLACK));
    return true;
}

// Passes "latitude,longitude" as one string, with "-" in place of a coordinate that was not
// recorded.
bool SceneDataDetails::openMap() {
    const Record record = currentRecord();
    return NativeInterface::openMapApp(record.get(RECORD_LATITUDE, RecordPage::NO_COORDINATE) + "," +
                                       record.get(RECORD_LONGITUDE, RecordPage::NO_COORDINATE));
}

} // namespace btframework
