/*
 * Drives the app's shell inside the test's own process: input goes in as Qt mouse, wheel and key
 * events, and results are read back by walking the scene tree from the director's layers. Time
 * moves through `step`, which `frame` extends with Qt's events and the waits repeat. Taps and
 * drags end in `settle`, which gives a change of screen time to finish. A failed ASSERT leaves
 * just the function it stands in, so a journey goes on to its next line.
 */
#include "tests/rig/AppRig.h"

#include "core/text/LocalizedString.h"
#include "engine/base/Device.h"
#include "engine/render/QtTypes.h"
#include "engine/runtime/Audio.h"
#include "host/app/Shell.h"
#include "screens/dialogs/BusyLayer.h"
#include "screens/tabs/TabScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include <cmath>

using namespace engine;

namespace {

/// Waiting uses longer frames than the real app has, which the callbacks must cope with anyway.
constexpr double WAITING_FRAME = 0.05;
constexpr double DIALOG_SLIDE = 0.25;

// Depth first, a node before its children, so a search from the end of the list meets a child
// before its parent. A hidden node takes its whole subtree with it, whatever the children's own
// flags say.
void collectVisible(Node& node, std::vector<Node*>& nodes) {
    if (!node.isVisible())
        return;
    nodes.push_back(&node);
    for (Node* child : node.getChildren()) {
        if (!child->isOverlay())
            collectVisible(*child, nodes);
    }
}

template <class T, class Predicate>
T* frontmost(const std::vector<T*>& nodes, Predicate matches) {
    // Searching from the end takes the last match: of two labels with the same text, the later
    // one.
    const auto found = std::find_if(nodes.rbegin(), nodes.rend(), matches);
    return found == nodes.rend() ? nullptr : *found;
}

QPointF toWindow(Vec2 point) {
    // The view maps to physical pixels while Qt's events count in logical ones: at a ratio of 2,
    // pixel 300 becomes 150.
    return toQt(director().getView()->getTransformToPixels().map(point)) / qApp->devicePixelRatio();
}

void sendMouse(QWidget& window, QEvent::Type type, Vec2 point) {
    // Qt wants the button that caused the event, which a move lacks, and then the buttons still
    // held, none after a release.
    QMouseEvent event(type, toWindow(point), toWindow(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(&window, &event);
}

QLineEdit* activeEditor(QWidget& window) {
    const auto editors = window.findChildren<QLineEdit*>();
    return frontmost(std::vector(editors.begin(), editors.end()),
                     [](QLineEdit* editor) { return editor->isVisible(); });
}

void sendKey(QWidget& editor, int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, {}, text);
    QApplication::sendEvent(&editor, &event);
}

struct PaintCounter : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }

    int paints = 0;
};

} // namespace

AppRig::AppRig(const RigOptions& options) : Sandbox(options.folder), _model(options.model) {
    Audio::setMuted(true);
    Device::setLanguageCode(options.language);
    _shell = std::make_unique<host::Shell>(QSize(int(options.window.width), int(options.window.height)));
    window().show();
    frame(0);
}

// Defined here, where `Shell` is complete, as the `unique_ptr` needs to delete it.
AppRig::~AppRig() = default;

QWidget& AppRig::window() {
    return _shell->window();
}

// Time

void AppRig::step(double seconds) {
    // Clock and simulated meters move on before the shell's frame, so that the frame already finds
    // the new time and what the meters did in it.
    shiftClock(std::chrono::duration<double>(seconds));
    _bluetooth.advance(seconds);
    if (alongside)
        alongside(seconds);
    _shell->runFrame(seconds);
}

void AppRig::frame(double seconds) {
    step(seconds);
    QApplication::processEvents();
    // `processEvents` leaves out objects handed to `deleteLater`, so those are deleted here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AppRig::wait(double seconds) {
    // Frames are stretched or shortened to fill the time: 0.12 s gives 2.4, so 2 frames of 0.06 s.
    // At least one runs, so even a wait of 0 ends in a painted frame.
    const long frames = std::max(1L, std::lround(seconds / WAITING_FRAME));
    for (long i = 1; i < frames; ++i) {
        awaitTheDisk();
        step(seconds / frames);
    }
    awaitTheDisk();
    frame(seconds / frames);
}

bool AppRig::waitUntil(const std::function<bool()>& condition, double seconds) {
    for (long frames = std::lround(seconds / WAITING_FRAME); frames > 0 && !condition(); --frames) {
        awaitTheDisk();
        step(WAITING_FRAME);
    }
    awaitTheDisk();
    frame(0);
    // Asked anew, since the closing frame may change the answer: a condition must bear being
    // called again after it held.
    return condition();
}

void AppRig::settle() {
    // The result is dropped: a change that outlasts the 2 s does not fail here, and the 5 frames
    // of the slide follow all the same.
    waitUntil([] { return !director().isChangingScene(); }, 2);
    wait(DIALOG_SLIDE);
}

int AppRig::countPaints(double seconds) {
    PaintCounter counter;
    // On the application object the filter sees the paint events of child widgets too. Qt takes it
    // out when `counter` is destroyed.
    qApp->installEventFilter(&counter);
    for (long frames = std::lround(seconds / WAITING_FRAME); frames > 0; --frames) {
        awaitTheDisk();
        frame(WAITING_FRAME);
    }
    return counter.paints;
}

// What the user does

void AppRig::tap(const std::string& text) {
    ASSERT_TRUE(shows(text));
    tap(findText(text));
}

void AppRig::tapPicture(const std::string& picture) {
    ASSERT_TRUE(showsPicture(picture)) << picture;
    tap(findPicture(picture));
}

void AppRig::tap(Node* node) {
    ASSERT_NE(node, nullptr);
    scrollIntoSight(*node);
    tapAt(node->getBoundsInScene().center());
}

void AppRig::scrollIntoSight(Node& node) {
    // Goes through all the ancestors, so a list within a list is scrolled before the outer one.
    for (Node* list = node.getParent(); list; list = list->getParent()) {
        if (!dynamic_cast<ListView*>(list))
            continue;
        const Vec2 middle = list->getBoundsInScene().center();
        // NAN differs from everything, so the first turn is allowed. After that the node must have
        // moved: a y of 100 that is still 100 after a turn ends what would be an endless loop.
        for (float before = NAN; !list->containsScenePoint(node.getBoundsInScene().center());) {
            const float y = node.getBoundsInScene().center().y;
            ASSERT_NE(std::exchange(before, y), y) << "the list does not scroll";
            turnWheel(middle, y < middle.y ? -1 : 1);
        }
    }
}

void AppRig::tapAt(Vec2 point) {
    press(point);
    release(point);
    settle();
}

void AppRig::drag(Vec2 from, Vec2 to, double seconds) {
    // The default 0.3 s make 18 frames. Counting from 1, the last move lands on `to` itself before
    // the button is let go.
    const long frames = std::max(1L, std::lround(seconds * 60));
    press(from);
    for (long i = 1; i <= frames; ++i) {
        moveTo(from + (to - from) * (float(i) / frames));
        step(seconds / frames);
    }
    release(to);
    settle();
}

void AppRig::press(Vec2 point) {
    sendMouse(window(), QEvent::MouseButtonPress, point);
}

void AppRig::moveTo(Vec2 point) {
    sendMouse(window(), QEvent::MouseMove, point);
}

void AppRig::release(Vec2 point) {
    sendMouse(window(), QEvent::MouseButtonRelease, point);
}

void AppRig::turnWheel(Vec2 point, float steps) {
    QWheelEvent event(toWindow(point), toWindow(point), {},
                      {0, qRound(steps * float(QWheelEvent::DefaultDeltasPerStep))}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window(), &event);
}

bool AppRig::isEditing() const {
    return activeEditor(_shell->window()) != nullptr;
}

void AppRig::type(const std::string& text) {
    for (const QChar character : QString::fromStdString(text)) {
        // Checked anew for each character, since a key such as Enter may close the editor midway.
        ASSERT_TRUE(isEditing());
        sendKey(*activeEditor(window()), character == '\n' ? Qt::Key_Return : Qt::Key_unknown, character);
    }
    frame(0);
}

void AppRig::fill(size_t box, const std::string& text) {
    const auto boxes = findAll<EditBox>();
    ASSERT_LT(box, boxes.size());
    tap(boxes[box]);
    ASSERT_TRUE(isEditing());
    // Emptied by hand, because typing an empty `text` sends no key and would leave the old
    // content.
    activeEditor(window())->selectAll();
    sendKey(*activeEditor(window()), Qt::Key_Backspace);
    type(text);
}

void AppRig::resize(Size size) {
    window().resize(int(size.width), int(size.height));
    _shell->window().reportSize();
    settle();
}

void AppRig::rotate() {
    resize({float(window().height()), float(window().width())});
}

void AppRig::suspend() {
    _shell->setSuspended(true);
}

void AppRig::resume() {
    _shell->setSuspended(false);
    settle();
}

// Common journeys

void AppRig::start() {
    // Takes no step when a tab screen is already up, so `goToTab` may call it from a tab.
    ASSERT_TRUE(waitUntil([this] { return has<btframework::TabScreen>(); }, 20));
    settle();
}

void AppRig::goToTab(const char* picture) {
    start();
    // With the picture not on show, nothing is tapped and the tab stays.
    if (showsPicture(picture))
        tapPicture(picture);
}

void AppRig::connect() {
    goToTab("around_0.png");
    tap(_bluetooth.peripheral(_model).address);
    ASSERT_TRUE(waitUntil([this] { return showsPicture("connected.png"); }));
    wait(3);
}

void AppRig::back() {
    tapPicture("back_0.png");
    start();
}

void AppRig::saveAs(const std::string& name, const std::string& comment) {
    tapPicture("save_b.png");
    fill(0, name);
    fill(1, comment);
    tap(localized("msgbox.ok"));
    // A long save goes on for a while under its busy overlay.
    ASSERT_TRUE(waitUntil([this] { return !has<btframework::ModalBusy>(); }));
}

void AppRig::saveOver(const std::string& name, const std::string& comment) {
    tapPicture("save_b.png");
    fill(0, name);
    fill(1, comment);
    tap(localized("msgbox.ok"));
    tap(localized("msgbox.yes"));
    // The tap has already run its settling frames, so an overlay raised during them is seen here
    // rather than missed.
    ASSERT_TRUE(waitUntil([this] { return !has<btframework::ModalBusy>(); }));
}

void AppRig::openRecent(const std::string& name) {
    goToTab("recent_0.png");
    tap(name);
}

// What is shown

std::vector<Node*> AppRig::visibleNodes() const {
    std::vector<Node*> nodes;
    for (Node* layer : director().getLayers())
        collectVisible(*layer, nodes);
    return nodes;
}

bool AppRig::isBusy() const {
    return has<btframework::ModalBusy>() || has<btframework::BusyLayer>();
}

std::vector<std::string> AppRig::texts() const {
    std::vector<std::string> texts;
    for (const Label* label : findAll<Label>())
        texts.push_back(label->getString());
    return texts;
}

testing::AssertionResult AppRig::shows(const std::string& text) const {
    // The message lists the visible labels, so a failure tells what was there instead.
    return testing::AssertionResult(findText(text) != nullptr)
           << '"' << text << "\" among " << testing::PrintToString(texts());
}

Label* AppRig::findText(const std::string& text) const {
    return frontmost(findAll<Label>(), [&](Label* label) { return label->getString() == text; });
}

Sprite* AppRig::findPicture(const std::string& picture) const {
    return frontmost(findAll<Sprite>(), [&](Sprite* sprite) { return sprite->getPictureName() == picture; });
}

std::optional<host::ChartState> AppRig::chart() const {
    QApplication::processEvents(); // The axes are fitted when the chart is drawn.
    return _shell->charts().shown();
}

void AppRig::screenshot(const std::string& name) {
    frame(0);
    const QPixmap picture = window().grab();
    // The folder must exist, as `save` makes none. A failed save lets the test go on.
    if (const QString folder = qEnvironmentVariable("AMPELLO_SCREENSHOTS"); !folder.isEmpty()) {
        EXPECT_TRUE(picture.save(folder + "/" + QString::fromStdString(name) + ".png"));
    }
}
