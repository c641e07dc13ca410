/*
 * Holds the process's one application, whose end, by replacement or at exit, also makes the
 * director let go of its scenes.
 */
#include "engine/runtime/Application.h"

#include "engine/runtime/Director.h"

namespace engine {
namespace {

std::unique_ptr<Application> installed;

} // namespace

void Application::install(std::unique_ptr<Application> application) {
    installed = std::move(application);
}

Application* Application::getInstance() {
    return installed.get();
}

Application::~Application() {
    director().end();
}

} // namespace engine
