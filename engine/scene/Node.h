#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <climits>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class Node;

/// A finger on the surface, in the scene's coordinates.
struct Touch {
    Vec2 start;
    Vec2 position;
};

/// Changes a node over time: given the seconds since it started, it says whether it has more to do.
using Action = std::function<bool(Node&, double seconds)>;

/// A box in the scene graph, which owns its children. A new node lies with its bottom left corner on its parent's.
class Node : public Ref {
public:
    static constexpr int NO_TAG = INT_MIN;

    static Node* create(Size size = {});
    explicit Node(Size size = {}) : _size(size) {}
    ~Node() override;

    // The tree

    /// Adds the child above its siblings of the same z-order, and returns it. A null child is ignored.
    template <std::derived_from<Node> T>
    T* addChild(T* child) {
        adopt(child);
        return child;
    }
    /// Adds the child with its `anchor` at `position`.
    template <std::derived_from<Node> T>
    T* addChild(T* child, Vec2 position, Vec2 anchor = Anchor::Center) {
        if (child)
            child->place(position, anchor);
        return addChild(child);
    }
    /// Takes the node out of the tree for good: the callbacks, actions and listeners in it all end.
    void removeFromParent();
    void removeAllChildren();

    Node* getParent() const { return _parent; }
    const std::vector<Ptr<Node>>& getChildren() const { return _children; }
    /// The children that can be seen. A list leaves out the rows that are scrolled away.
    virtual std::span<const Ptr<Node>> getChildrenInSight() const { return _children; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Whether the node is part of the scene on show.
    bool isRunning() const { return _running; }

    // Geometry

    Size getContentSize() const { return _size; }
    virtual void setContentSize(Size size) { change(_size, size); }
    float getWidth() const { return _size.width; }
    float getHeight() const { return _size.height; }
    Rect getBounds() const { return {{}, _size}; }

    Vec2 getPosition() const { return _position; }
    void setPosition(Vec2 position) { change(_position, position); }
    void place(Vec2 position, Vec2 anchor = Anchor::Center);
    float getScale() const { return _scale; }
    void setScale(float scale) { change(_scale, scale); }
    float getRotation() const { return _rotation; }
    /// Clockwise about the anchor, in degrees.
    void setRotation(float degrees) { change(_rotation, degrees); }
    /// Counts when the node is added to its parent.
    void setZOrder(int zOrder) { _zOrder = zOrder; }

    Affine getTransformToScene() const;
    Rect getBoundsInScene() const { return getTransformToScene().map(getBounds()); }
    bool containsScenePoint(Vec2 point) const;

    // Looks

    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible) { change(_visible, visible); }
    /// Whether it is running, and it and all its ancestors are visible.
    bool isShown() const;
    /// From 0 to 255. It reaches the children too.
    void setOpacity(int opacity) { change(_opacity, opacity); }
    Color getColor() const { return _color; }
    /// The colour of a layer or a text, or the tint of a picture.
    virtual void setColor(Color color) { change(_color, color); }

    /// An overlay belongs to its parent, but is laid out in the scene's coordinates. It is drawn above the rest of the
    /// scene and above earlier overlays, and is offered touches before them. Set it before adding the node.
    void setOverlay(bool overlay) { _overlay = overlay; }
    bool isOverlay() const { return _overlay; }

    // Marks that the engine does not look at

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }

    // Time and events. Callbacks and actions wait while the node is not running.

    /// Calls back every `interval` seconds, as many times in one frame as it takes to catch up.
    void schedule(float interval, std::function<void(float interval)> callback);
    void scheduleUpdate(std::function<void(float frameSeconds)> callback);
    /// Calls back once, in the next frame.
    void scheduleOnce(std::function<void()> callback);
    /// Ends the node's callbacks and actions.
    void unscheduleAllCallbacks();
    void runAction(Action action, std::function<void()> whenDone = {});
    /// Listens to a named event from now on, also before the node is running.
    void listen(const std::string& event, std::function<void()> listener);

    // Input, as the director hands it out: front to back, until a node takes it.

    virtual bool onTouchBegan(const Touch&) { return false; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled() {}
    /// Asked of the ancestors of the node that holds a touch, as it begins and moves. True takes the touch over.
    virtual bool interceptsTouch(const Touch&) { return false; }
    /// `steps` is positive for turning the wheel away from the user.
    virtual bool onWheel(Vec2 /*position*/, float /*steps*/) { return false; }
    /// Whether the children are seen and touched only within the node's own box.
    virtual bool clipsChildren() const { return false; }

    /// Draws the node and its children, overlays apart.
    void visit(Canvas& canvas) const;

protected:
    virtual void draw(Canvas&) const {}
    virtual void drawOverChildren(Canvas&) const {}
    /// How far the children are shifted, by scrolling.
    virtual Vec2 getChildOffset() const { return {}; }

    /// It has stopped running, for good.
    virtual void onExit() {}

    void insertChild(Node* child, size_t index);

    /// Asks for the place of the node to be painted again.
    void invalidate() const;
    /// Sets a field that shows, and repaints only when that changed it.
    template <class T>
    void change(T& field, const T& value) {
        if (field == value)
            return;
        invalidate();
        field = value;
        invalidate();
    }

private:
    friend class Director;

    void adopt(Node* child);
    void enter();
    /// Stops the node and everything in it for good.
    void retire();
    Affine getTransformToParent() const;

    Node* _parent = nullptr;
    std::vector<Ptr<Node>> _children;
    Size _size;
    Vec2 _position;
    Vec2 _anchor;
    float _scale = 1;
    float _rotation = 0;
    int _zOrder = 0;
    int _opacity = 255;
    Color _color = WHITE;
    bool _visible = true;
    bool _overlay = false;
    bool _running = false;
    int _tag = NO_TAG;
    std::string _name;
    void* _userData = nullptr;
};

/// The root of what one screen shows.
class Scene : public Node {
public:
    static Scene* create();
};

/// Makes a node whose constructor does all there is to do.
template <std::derived_from<Node> T, class... Args>
T* makeNode(Args&&... args) {
    return makeWith<T>([](T&) { return true; }, std::forward<Args>(args)...);
}

} // namespace engine
