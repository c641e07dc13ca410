#include "host/app/Shell.h"

#include "core/app/StartEntry.h"
#include "engine/base/Device.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "host/app/SystemSleep.h"

#include <QSurfaceFormat>

using engine::Application;
using engine::director;

namespace host {
namespace {

/// The window claims to be as wide as a phone, whatever its size, so that the screens are laid out as on one.
constexpr float PHONE_INCHES = 360.0f / 160;

void requestSurface(const engine::SurfaceAttributes& bits) {
    QSurfaceFormat format;
    format.setRedBufferSize(bits.red);
    format.setGreenBufferSize(bits.green);
    format.setBlueBufferSize(bits.blue);
    // No alpha: on the desktop that would ask for a see-through window.
    format.setDepthBufferSize(bits.depth);
    format.setStencilBufferSize(bits.stencil);
    format.setSamples(bits.multisampling);
    QSurfaceFormat::setDefaultFormat(format);
}

} // namespace

Shell::Shell(QSize windowSize)
    : _window(windowSize), _sleep(std::make_unique<SystemSleep>([this](bool isAsleep) {
          _asleep = isAsleep;
          followAbsence();
      })) {
    startAmpello();
    requestSurface(Application::getInstance()->getSurfaceAttributes());

    const engine::Size frame = _window.frameSize();
    engine::Device::setDPI(qRound(std::min(frame.width, frame.height) / PHONE_INCHES));
    director().setView(engine::View("Ampello", frame, &_window));
    Application::getInstance()->applicationDidFinishLaunching();
    runFrame(0);
}

Shell::~Shell() {
    Application::install(nullptr);
}

void Shell::runFrame(double seconds) {
    director().advance(seconds);
    _window.repaintDamage();
}

void Shell::setSuspended(bool suspended) {
    _suspended = suspended;
    followAbsence();
}

void Shell::followAbsence() {
    const bool away = _suspended || _asleep;
    if (std::exchange(_away, away) == away)
        return;
    if (away)
        Application::getInstance()->applicationDidEnterBackground();
    else
        Application::getInstance()->applicationWillEnterForeground();
}

} // namespace host
