/*
 * Shows text as a label and lays a Qt line editor over it while the user edits. Opening ends any
 * other editing, creates the editor and hides the label; closing does the reverse. What is typed
 * goes through onEdited to setText, which limits it, updates the label and writes back to the
 * editor only when the two differ. The delegate hears of the user's edits after the text is
 * stored.
 */
#include "engine/ui/EditBox.h"

#include "engine/render/QtTypes.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>

#include <algorithm>

namespace engine {
namespace {

constexpr float TEXT_INSET = 8;

// The one box that has an editor, or null. It does not own the box; closeEditor clears it, also
// when the box leaves the tree.
EditBox* boxBeingEdited = nullptr;

Affine transformToWindow(const Node& node, const QWidget& window) {
    // Qt places widgets in units that are independent of the pixel ratio: at a ratio of 2, pixel
    // 300 is position 150.
    const float scale = 1 / window.devicePixelRatio();
    return Affine::scaling(scale, scale) * director().getView()->getTransformToPixels() * node.getTransformToScene();
}

} // namespace

EditBox* EditBox::create(const std::string& text, const EditBoxStyle& style) {
    return makeNode<EditBox>(text, style);
}

EditBox::EditBox(const std::string& text, const EditBoxStyle& style) : Widget(style.size), _style(style) {
    setTag(style.tag);
    addChild(Sprite::createNineSlice(style.picture, style.size));
    _label = addChild(Label::create("", {.font = style.font,
                                         .size = style.fontSize,
                                         .box = style.size.grown(-2 * TEXT_INSET, 0),
                                         .align = style.centered ? Align::Center : Align::Left,
                                         .overflow = Overflow::Shrink}),
                      style.size.center());
    // Needs the label, which setText refreshes.
    setText(text);
    // The second click of a double click can land on the box while its dialog is still sliding in.
    scheduleUpdate([this](float) { placeEditor(); });
}

void EditBox::setText(const std::string& text) {
    // The editor cuts what is longer as soon as editing begins. Cut at once: a long text would be costly to lay out,
    // and the box would show what it cannot keep.
    QString newText = QString::fromStdString(text).left(_style.maxLength);
    // The limit counts UTF-16 units, and some characters take two. With a limit of 5, four letters
    // and an emoji would be cut through the emoji; the half left over is dropped, leaving four
    // letters.
    if (!newText.isEmpty() && newText.back().isHighSurrogate())
        newText.chop(1);
    _text = newText.toStdString();
    refreshLabel();
    if (!_editor || _editor->text() == newText)
        return;
    // A filter takes out what was just typed, so the cursor keeps its distance from the end.
    const qsizetype fromEnd = _editor->text().size() - _editor->cursorPosition();
    // Qt does not emit textEdited for text set from code, so this does not lead back into
    // onEdited.
    _editor->setText(newText);
    // If "12a34" with the cursor after the "a" becomes "1234", the distance of 2 from the end puts
    // the cursor at 2. The lower bound serves a new text shorter than that distance.
    _editor->setCursorPosition(std::max<int>(0, newText.size() - fromEnd));
}

void EditBox::refreshLabel() {
    _label->setString(_text.empty() ? _style.placeholder : _text);
    _label->setColor(_text.empty() ? GRAY : WHITE);
    _label->setVisible(!_editor);
}

void EditBox::onTouchEnded(const Touch& touch) {
    Widget::onTouchEnded(touch);
    if (containsScenePoint(touch.position))
        openKeyboard();
}

void EditBox::openKeyboard() {
    const View* view = director().getView();
    if (_editor || !isShown() || !view || !view->getWindow())
        return;
    // The delegate of the other box hears of its end before this one begins.
    endAnyEditing();
    boxBeingEdited = this;
    createEditor(*view->getWindow());
    refreshLabel();
    if (_style.delegate)
        _style.delegate->editBoxEditingDidBegin(this);
}

void EditBox::createEditor(QWidget& window) {
    _editor = new QLineEdit(&window);
    placeEditor();
    // The editor's font follows the scale of the label on screen: size 24 at a factor of 1.5 gives
    // 36.
    _editor->setFont(toQtFont(_style.font, qRound(_style.fontSize * transformToWindow(*_label, window).a)));
    _editor->setFrame(false);
    _editor->setAlignment(_style.centered ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    _editor->setInputMethodHints(_style.inputMode == InputMode::Decimal ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
    _editor->setPlaceholderText(QString::fromStdString(_style.placeholder));
    _editor->setMaxLength(_style.maxLength);
    _editor->setText(QString::fromStdString(_text));

    QPalette colors = _editor->palette();
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, Qt::white);
    colors.setColor(QPalette::PlaceholderText, toQt(GRAY));
    _editor->setPalette(colors);

    QObject::connect(_editor, &QLineEdit::textEdited, [this](const QString& text) { onEdited(text.toStdString()); });
    QObject::connect(_editor, &QLineEdit::returnPressed, [this] { onReturn(); });
    _editor->show();
    _editor->setFocus();
}

void EditBox::placeEditor() {
    if (!_editor)
        return;
    const Rect area = transformToWindow(*_label, *_editor->parentWidget()).map(_label->getBounds());
    _editor->setGeometry(toQt(area).toRect());
}

void EditBox::onEdited(std::string text) {
    if (_style.inputMode == InputMode::Decimal)
        std::ranges::replace(text, ',', '.');
    // Stored before the delegate is told, so that getText is already up to date in its callback. A
    // replaced comma makes the text differ from the editor's, which is then rewritten.
    setText(text);
    if (_style.delegate)
        _style.delegate->editBoxTextChanged(this, text);
}

void EditBox::onReturn() {
    if (_style.delegate)
        _style.delegate->editBoxReturn(this);
    // Does nothing if the delegate has already ended the editing.
    endAnyEditing();
}

void EditBox::endAnyEditing() {
    // A counted reference, so the box outlives a delegate that drops it in a callback.
    const Ptr<EditBox> box = boxBeingEdited;
    if (!box)
        return;
    // Text still being composed reaches the box as a last edit, so this must come while the
    // editor's signals are connected.
    QGuiApplication::inputMethod()->commit();
    box->closeEditor();
    if (box->_style.delegate)
        box->_style.delegate->editBoxEditingDidEnd(box);
}

void EditBox::closeEditor() {
    if (!_editor)
        return;
    boxBeingEdited = nullptr;
    // We may be inside one of the editor's own signals.
    _editor->disconnect(SIGNAL(textEdited(QString)));
    _editor->disconnect(SIGNAL(returnPressed()));
    _editor->parentWidget()->setFocus();
    _editor->hide();
    // The pointer is cleared first, because refreshLabel shows the label again only when there is
    // no editor.
    std::exchange(_editor, nullptr)->deleteLater();
    refreshLabel();
}

void EditBox::onExit() {
    // Closes the editor without telling the delegate that editing ended.
    closeEditor();
}

} // namespace engine
