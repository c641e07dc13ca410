#pragma once

#include "engine/runtime/Events.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/View.h"
#include "engine/scene/Transition.h"

#include <optional>

namespace engine {

/// Runs the scene on show: the host hands it time, input and a canvas.
class Director {
public:
    View* getView() { return _view ? &*_view : nullptr; }
    void setView(View view) { _view = std::move(view); }
    Rect getVisibleRect() const { return _view ? _view->getVisibleRect() : Rect{}; }
    Size getDesignSize() const { return _view ? _view->getDesignSize() : Size{}; }

    Scheduler& getScheduler() { return _scheduler; }
    Events& getEvents() { return _events; }
    Input& getInput() { return _input; }

    Scene* getRunningScene() const { return _scene; }
    /// Shows the scene from the next frame on. The scene on show gets no more callbacks, events or touches.
    /// A null scene changes nothing and gives false.
    bool replaceScene(Scene* scene, Transition transition = {});
    /// Whether a scene is about to be replaced, or its transition is under way.
    bool isChangingScene() const { return _nextScene || _transition.draw; }
    bool acceptsInput() const { return _animating && !isChangingScene(); }
    /// The running scene and then its overlays, back to front.
    std::vector<Node*> getLayers() const;
    /// Lets go of every scene.
    void end();

    float getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(float seconds) { _animationInterval = seconds; }
    /// Stops time for every callback, until `startAnimation`.
    void stopAnimation();
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }

    /// Runs one frame.
    void advance(double seconds);
    /// The pixels whose look has changed since this was last asked.
    std::optional<Rect> takeDamage();
    void draw(Canvas& canvas) const;

    void invalidate(const Rect& areaInScene);
    void invalidateAll() { invalidate(getVisibleRect()); }

private:
    friend class Node;

    void addOverlay(Node& node) { _overlays.push_back(&node); }
    void forget(const Node& node);
    void showNextScene();
    void advanceTransition(double seconds);
    void drawScene(Canvas& canvas) const;
    Picture captureScene() const;

    std::optional<View> _view;
    Scheduler _scheduler;
    Events _events;
    Input _input;
    std::vector<Node*> _overlays;

    Ptr<Scene> _scene;
    Ptr<Scene> _nextScene;
    Transition _nextTransition;
    Transition _transition;
    Picture _previousScene;
    double _transitionAge = 0;

    float _animationInterval = 1 / 60.0f;
    bool _animating = true;
    std::optional<Rect> _damage;
};

/// The one director of the process.
Director& director();

} // namespace engine
