/*
 * Turns taps and menu choices into actions. onTap wraps a handler for a widget, and
 * touchButtonCallback sends the tag to the deletion or the normal commands by the screen's mode;
 * the menu feeds its tags into the same normal switch as the buttons. Editors are opened with this
 * screen as their delegate and report back through their Closing methods, where an accepted change
 * ends in a rebuild.
 */
#include "core/bridge/NativeInterface.h"
#include "core/datasets/Rewrite.h"
#include "engine/runtime/Slices.h"
#include "screens/common/LinkIndicator.h"
#include "screens/generic/measuring/SceneMeasuring.h"
#include "screens/generic/measuring/Tags.h"

using namespace engine;

namespace btframework {

using namespace measuring;

/// The screen's buttons act when the finger lifts, and no longer once the screen is being left.
TouchListener SceneMeasuring::onTap(void (SceneMeasuring::*handler)(Widget&)) {
    return [this, handler](Widget* sender, TouchPhase phase) {
        if (phase == TouchPhase::Ended && !isLeaving())
            (this->*handler)(*sender);
    };
}

void SceneMeasuring::touchButtonCallback(Widget& sender) {
    isDeleting() ? touchButtonCallback_Delete(sender.getTag()) : touchButtonCallback_Normal(sender.getTag());
}

void SceneMeasuring::touchButtonCallback_Normal(int tag) {
    switch (tag) {
    // Whatever the state of the link, its indicator leads to the picker, while Back returns to
    // where the transaction came from.
    case TAG_LINK_NO_METER:
    case TAG_LINK_DOWN:
    case TAG_LINK_COMING_UP:
    case TAG_LINK_UP:
        return leaveFor(ORIGIN_DEVICE_PICKER);
    case TAG_BACK:
        return leaveFor(_context->originCode);
    case TAG_FULL_DISPLAY:
    case TAG_NORMAL_DISPLAY:
        return setFullDisplay(tag == TAG_FULL_DISPLAY);
    case TAG_MENU:
        return openMenu();
    case TAG_FILE_INFO:
        return openFileInfoEditor();
    case TAG_COLUMNS:
        return openColumnEditor();
    case TAG_DELETE:
        return switchMode(ScreenMode::RecordDeletion);
    case TAG_BUZZER:
        // The panel is drawn from what the context holds after the attempt, not from the value
        // asked for.
        if (!_context->setBuzzer(!_context->buzzer))
            addChild(MessageBox::createError("err.setting"));
        return _controlPanel->showBuzzer(_context->buzzer);
    case TAG_SHARE:
        return share();
    case TAG_SPREADSHEET:
        return openSpreadsheet();
    case TAG_SAVE:
        return saveRecord();
    case TAG_AUTO:
        // Held in the context, from which a rebuilt footer takes it again.
        _context->autoChecked = !_context->autoChecked;
        return _saveBar->showAuto(_context->autoChecked);
    default:
        return;
    }
}

void SceneMeasuring::setFullDisplay(bool full) {
    _context->fullDisplay = full;
    rebuild();
}

// The menu

void SceneMeasuring::openMenu() {
    ModalMenu* menu = addChild(ModalMenu::create(this));
    const auto addItem = [menu](const char* icon, const char* textKey, Tag tag) {
        menu->addMenuItem(icon, localized(textKey), tag);
    };
    addItem("edit.png", "modalmenu.fileedit", TAG_FILE_INFO);
    addItem("setup.png", "modalmenu.coledit", TAG_COLUMNS);
    addItem("delete_0.png", "modalmenu.del_record", TAG_DELETE);
    // The item names what a tap will do: with the buzzer on, it offers to turn it off. A model
    // without a buzzer gets no item.
    if (_context->model->hasBuzzer()) {
        if (_context->buzzer)
            addItem("buzzer_off_0.png", "modalmenu.buzzer_off", TAG_BUZZER);
        else
            addItem("buzzer_on_0.png", "modalmenu.buzzer_on", TAG_BUZZER);
    }
    addItem("export_0.png", "modalmenu.openotherapps", TAG_SHARE);
    addItem("excel_0.png", "modalmenu.openexcel", TAG_SPREADSHEET);
}

bool SceneMeasuring::ModalMenuClosing(const ModalMenu*, int tag) {
    touchButtonCallback_Normal(tag);
    return true;
}

// The editors

void SceneMeasuring::openFileInfoEditor() {
    addChild(make<FileInfoEditor>(shownName(*_context->data), _context->data->readComment(), this));
}

bool SceneMeasuring::FileInfoEditorClosing(const FileInfoEditor* editor, FileInfoEditorResult result) {
    if (result != RESULT_OK)
        return true;
    BTData& data = *_context->data;
    const std::string name = editor->fileName + ".csv";
    // Chosen before the rewrite can change the name. With run1.csv open, an entry of run1 touches
    // only the comment and fails as a write, while run2 fails as a rename.
    const char* failure = name == data.getName() ? "err.write" : "err.rename";
    // Checked on the bare entry, as the full name already has its ending and is never empty.
    if (editor->fileName.empty()) {
        addChild(MessageBox::createError(failure));
        return true;
    }
    // A long file takes many frames to write anew. Meanwhile this page stays as it is, whatever the surface does.
    unhandlingRotate();
    ModalBusy* busy = addChild(ModalBusy::create());
    // Both callbacks below hold the pointer, so the rewrite lives as long as either may still run.
    std::shared_ptr<BTData::Rewrite> rename = data.beginRename(name, editor->comment);
    Slices::run(
        *this, [rename] { return rename->step(); },
        [this, rename, busy, failure] {
            busy->removeFromParent();
            handlingRotate();
            // By now the overlay is gone and rotation is handled again, in failure too, so the
            // screen can be used on with its old path.
            if (!rename->succeeded()) {
                addChild(MessageBox::createError(rename->wouldLoseLines() ? "err.keptfile" : failure));
                return;
            }
            // Sharing and the spreadsheet open this path, so it has to follow the renamed file.
            _context->filePath = _context->data->path;
            rebuild();
        });
    return true;
}

void SceneMeasuring::openColumnEditor() {
    addChild(make<ColumnEditor>(_context, this));
}

bool SceneMeasuring::ColumnEditorClosing(const ColumnEditor*, ColumnEditorResult result) {
    // Changed columns are shown by a new list, on a new screen.
    if (result == RESULT_OK)
        rebuild();
    return true;
}

// Other apps

void SceneMeasuring::share() {
    log("csvpath:%s", _context->filePath.c_str());
    NativeInterface::openOtherApps(_context->filePath);
}

void SceneMeasuring::openSpreadsheet() {
    log("csvpath:%s", _context->filePath.c_str());
    if (NativeInterface::canExcel()) {
        NativeInterface::openExcel(_context->filePath);
        return;
    }
    addChild(MessageBox::create(localized("scene.excelnotinstalled"), localized("scene.confirm"),
                                MessageBox::OK | MessageBox::ICON_QUESTION, this));
}

} // namespace btframework
