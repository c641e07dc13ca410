#pragma once

#include "screens/common/Screen.h"
#include "screens/common/TrashButton.h"
#include "screens/dialogs/FileInfoEditor.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/ModalMenu.h"
#include "screens/generic/dialogs/ColumnEditor.h"
#include "screens/generic/dialogs/CommentEditor.h"
#include "screens/generic/measuring/ControlPanel.h"
#include "screens/generic/measuring/DisplayArea.h"
#include "screens/generic/measuring/RecordList.h"
#include "screens/generic/measuring/SaveBar.h"

namespace btframework {

/// The generic measuring screen: the model's display, and the records that were saved from it. Every change of layout
/// is a new screen on the same transaction, so what must outlast one is kept in the context.
class SceneMeasuring : public Screen,
                       public MessageBoxDelegate,
                       public ModalMenuDelegate,
                       public FileInfoEditorDelegate,
                       public ColumnEditorDelegate,
                       public CommentEditorDelegate {
public:
    /// Begins a live transaction. Null when one is open already.
    static SceneMeasuring* create(BTData* data, int originCode);
    /// Carries on with the context's transaction.
    static SceneMeasuring* create(BTContext* context, const measuring::Selection* selection = nullptr);

    bool init(BTData* data, int originCode);
    bool init(BTContext* context, const measuring::Selection* selection);

    bool MessageBoxClosing(const MessageBox* box, MessageBoxResult result) override;
    bool ModalMenuClosing(const ModalMenu* menu, int tag) override;
    bool FileInfoEditorClosing(const FileInfoEditor* editor, FileInfoEditorResult result) override;
    bool ColumnEditorClosing(const ColumnEditor* editor, ColumnEditorResult result) override;
    bool CommentEditorClosing(CommentEditor* editor, CommentEditorResult result) override;

private:
    // Layout, time and leaving: SceneMeasuring.cpp

    void drawContents(const engine::Rect& area);
    void drawContents_Normal(engine::Node& contents);
    void drawContents_Delete(engine::Node& contents);
    void drawDisplay(engine::Node& contents, const engine::Rect& area);
    void drawDataList(engine::Node& contents, const engine::Rect& area);
    void drawControlPanel(engine::Node& contents, const engine::Rect& listArea);
    void drawHeader(const engine::Rect& area);
    void drawHeader_Normal(engine::Node& header);
    void drawHeader_Delete(engine::Node& header);
    void drawFooter(const engine::Rect& area);
    void drawFooter_Normal(engine::Node& footer);
    void drawFooter_Delete(engine::Node& footer);

    void update(float elapsed);
    void updateContext(float dt);
    void rebuild() override;
    void leaveFor(int destination);

    bool isDeleting() const { return _screenMode == ScreenMode::RecordDeletion; }
    /// True from the end of the transaction on, when the context has no model any more.
    bool isLeaving() const { return _context->transactionState == TransactionState::None; }

    // Buttons and the menu: SceneMeasuringCommands.cpp

    engine::TouchListener onTap(void (SceneMeasuring::*handler)(engine::Widget& sender));
    engine::TouchListener buttonListener() { return onTap(&SceneMeasuring::touchButtonCallback); }
    void touchButtonCallback(engine::Widget& sender);
    void touchButtonCallback_Normal(int tag);
    void setFullDisplay(bool full);
    void openMenu();
    void openFileInfoEditor();
    void openColumnEditor();
    void share();
    void openSpreadsheet();

    // Rows, comments and deletion: SceneMeasuringRecords.cpp

    void saveRecord();
    void touchButtonCallback_Row(engine::Widget& row);
    void touchButtonCallback_Comment(engine::Widget& sender);
    void touchButtonCallback_Delete(int tag);
    void switchMode(ScreenMode mode);
    void toggleAll();
    void updateBadge() { _trashButton->updateBadge(_selection.size()); }

    BTContext* _context = nullptr;
    ScreenMode _screenMode = ScreenMode::Normal;
    measuring::Selection _selection;
    /// The origin code of the screen to go to once the link is down.
    int _destination = ORIGIN_DEVICE_PICKER;
    DisconnectState _lastDisconnectState = DisconnectState::None;

    // Each is null in a layout that lacks it.
    engine::Ptr<measuring::DisplayArea> _displayArea;
    engine::Ptr<measuring::ControlPanel> _controlPanel;
    engine::Ptr<measuring::RecordList> _recordList;
    engine::Ptr<measuring::SaveBar> _saveBar;
    engine::Ptr<TrashButton> _trashButton;
};

} // namespace btframework
