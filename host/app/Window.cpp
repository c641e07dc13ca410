/*
 * Draws the engine's scene in a Qt widget and passes mouse events on to it as touches. Qt measures
 * the widget in logical pixels while the engine's frame counts the screen's own, so sizes, damage
 * and positions are converted by devicePixelRatio as they cross over. A resize reaches the app
 * through reportSize once the settling timer runs out, and until then the view keeps its former
 * frame size.
 */
#include "host/app/Window.h"

#include "engine/base/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/QtTypes.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

using namespace std::chrono_literals;
using engine::director;

namespace host {
namespace {

constexpr QSize LARGEST_DEFAULT_SIZE(540, 960);
constexpr int TITLE_BAR_HEIGHT = 40;
constexpr auto RESIZE_SETTLING_TIME = 200ms;

} // namespace

QSize Window::defaultSize() {
    // On a screen with 760 free rows, 720 remain below the title bar; the bound is then 540 x 720,
    // and keeping 9:16 gives 405 x 720.
    const QSize room = QGuiApplication::primaryScreen()->availableSize() - QSize(0, TITLE_BAR_HEIGHT);
    return LARGEST_DEFAULT_SIZE.scaled(room.boundedTo(LARGEST_DEFAULT_SIZE), Qt::KeepAspectRatio);
}

Window::Window(QSize size) : _reportedDensity(devicePixelRatio()) {
    // Qt no longer clears the background before a paint, so paintEvent itself has to cover
    // whatever the scene leaves bare.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(SMALLEST_SIDE, SMALLEST_SIDE);
    resize(size);

    _settling.setSingleShot(true);
    _settling.setInterval(RESIZE_SETTLING_TIME);
    connect(&_settling, &QTimer::timeout, this, &Window::reportSize);
}

engine::Size Window::frameSize() const {
    const QSize pixels = size() * devicePixelRatio();
    return {float(pixels.width()), float(pixels.height())};
}

void Window::reportSize() {
    _settling.stop();
    _reportedDensity = devicePixelRatio();
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationScreenSizeChanged(int(frameSize().width), int(frameSize().height));
}

void Window::repaintDamage() {
    if (devicePixelRatio() != _reportedDensity) // It was moved to another screen.
        reportSize();
    if (const auto damage = director().takeDamage()) {
        const float scale = 1 / devicePixelRatio();
        // Rounds outwards, so that no changed pixel is missed: at a ratio of 2, damage from 3 to 8
        // becomes 1.5 to 4 and repaints 1 to 4.
        update(engine::toQt(engine::Affine::scaling(scale, scale).map(*damage)).toAlignedRect());
    }
}

void Window::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (director().getView()->getFrameSize() != frameSize()) // A resize has not settled yet.
        painter.fillRect(event->rect(), Qt::black);
    painter.scale(1 / devicePixelRatio(), 1 / devicePixelRatio());
    engine::Canvas canvas(painter);
    director().draw(canvas);
    if (!std::exchange(_hasPainted, true))
        engine::log("first frame");
}

void Window::resizeEvent(QResizeEvent*) {
    // Each event restarts the timer, so a drag of the window's edge is reported once, 200 ms after
    // its last step.
    _settling.start();
}

engine::Vec2 Window::toScene(QPointF position) const {
    // From logical to screen pixels first, because the view's transform, inverted here, ends in
    // those.
    position *= devicePixelRatio();
    return director().getView()->getTransformToPixels().inverted().map(
        engine::Vec2{float(position.x()), float(position.y())});
}

void Window::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        director().getInput().touchBegan(toScene(event->position()));
}

void Window::mouseMoveEvent(QMouseEvent* event) {
    director().getInput().touchMoved(toScene(event->position()));
}

void Window::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        director().getInput().touchEnded(toScene(event->position()));
}

void Window::wheelEvent(QWheelEvent* event) {
    // One notch of a common wheel is 120 units and gives 1; a touchpad's 30 gives 0.25.
    const float steps = float(event->angleDelta().y()) / float(QWheelEvent::DefaultDeltasPerStep);
    director().getInput().wheel(toScene(event->position()), steps);
}

} // namespace host
