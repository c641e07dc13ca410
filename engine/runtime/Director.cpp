/*
 * Drives one frame at a time: `advance` swaps in a waiting scene or ages the transition, then runs
 * the timers. A new scene waits in `_nextScene` until the next frame, so the one that asked for it
 * is not torn down in the middle of its own callback. Changes of look gather in `_damage` until
 * the host takes them, and `draw` paints either the layers or the transition between two pictures.
 */
#include "engine/runtime/Director.h"

#include "engine/base/Log.h"
#include "engine/render/Canvas.h"

namespace engine {
namespace {

/// Glyphs and smoothed edges reach a little out of their node's box.
constexpr float DAMAGE_MARGIN = 4;

} // namespace

Director& director() {
    // Never destroyed: every node reports its end to it, and static objects may hold nodes.
    static auto* instance = new Director;
    return *instance;
}

bool Director::replaceScene(Scene* scene, Transition transition) {
    if (!scene) {
        logWarning("the next screen could not be made");
        return false;
    }
    if (_scene)
        _events.removeTree(*_scene);
    // A scene still waiting from an earlier call is dropped without ever having been shown.
    if (_nextScene)
        _nextScene->retire();
    _nextScene = scene;
    _nextTransition = std::move(transition);
    return true;
}

std::vector<Node*> Director::getLayers() const {
    std::vector<Node*> layers;
    if (_scene)
        layers.push_back(_scene);
    std::ranges::copy_if(_overlays, std::back_inserter(layers), &Node::isShown);
    return layers;
}

void Director::end() {
    _input.cancelTouch();
    // Each member is emptied before its scene is retired, so code that runs during `retire` no
    // longer finds the scene here.
    for (Ptr<Scene>* scene : {&_scene, &_nextScene}) {
        if (*scene)
            std::exchange(*scene, nullptr)->retire();
    }
    _transition = {};
    _previousScene = {};
    // No callback runs, as `carryOn` is false from the start; the call only sweeps out the timers
    // whose owners are gone.
    _scheduler.advance(0, [] { return false; });
    drainAutoreleasePool();
}

void Director::stopAnimation() {
    _input.cancelTouch();
    _animating = false;
}

void Director::advance(double seconds) {
    if (!_animating)
        return;
    if (_nextScene)
        showNextScene();
    else if (_transition.draw)
        advanceTransition(seconds);
    // Once a callback has asked for another scene, the remaining callbacks of this frame are
    // skipped.
    _scheduler.advance(seconds, [this] { return !_nextScene; });
    drainAutoreleasePool();
}

void Director::showNextScene() {
    _input.cancelTouch();
    // A transition shows a picture of the old scene, so the scene itself and its native views can go at once.
    _transition = std::exchange(_nextTransition, {});
    _transitionAge = 0;
    // The picture must be taken while `_scene` is still the old scene, and only after
    // `_transition` is set, which decides whether one is needed.
    _previousScene = _transition.draw ? captureScene() : Picture();
    if (_scene)
        _scene->retire();
    _scene = std::exchange(_nextScene, nullptr);
    _scene->enter();
    invalidateAll();
}

void Director::advanceTransition(double seconds) {
    _transitionAge += seconds;
    if (_transitionAge >= _transition.duration) {
        _transition = {};
        _previousScene = {};
    }
    // Also needed in the frame that ends the transition, so that the plain scene is painted over
    // its last picture.
    invalidateAll();
}

void Director::forget(const Node& node) {
    _scheduler.remove(node);
    _events.remove(node);
    std::erase(_overlays, &node);
}

void Director::invalidate(const Rect& areaInScene) {
    if (!_view)
        return;
    // The margin is in scene units and goes on every side: an area 10 wide at x 20 becomes 18 wide
    // at x 16.
    const Rect padded{areaInScene.origin - Vec2{DAMAGE_MARGIN, DAMAGE_MARGIN},
                      areaInScene.size.grown(2 * DAMAGE_MARGIN, 2 * DAMAGE_MARGIN)};
    const Rect pixels = _view->getTransformToPixels().map(padded);
    _damage = _damage ? _damage->united(pixels) : pixels;
}

std::optional<Rect> Director::takeDamage() {
    return std::exchange(_damage, std::nullopt);
}

void Director::draw(Canvas& canvas) const {
    if (!_view)
        return;
    const Size frame = _view->getFrameSize();
    const Canvas::Scope scope(canvas);
    canvas.fill({{}, frame}, BLACK);
    if (!_transition.draw)
        return drawScene(canvas);
    // Transitions draw around the middle of the frame with y upwards: at 480 by 800 pixels, x runs
    // from -240 to 240.
    canvas.transform(Affine::translation(frame.center()) * Affine::scaling(1, -1));
    _transition.draw(canvas, {frame.center() * -1, frame}, _previousScene, captureScene(),
                     _transitionAge / _transition.duration);
}

void Director::drawScene(Canvas& canvas) const {
    canvas.transform(_view->getTransformToPixels());
    for (const Node* layer : getLayers())
        layer->visit(canvas);
}

Picture Director::captureScene() const {
    return _view ? Picture::render(_view->getFrameSize(), [this](Canvas& canvas) { drawScene(canvas); }) : Picture();
}

} // namespace engine
