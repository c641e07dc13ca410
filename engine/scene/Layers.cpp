/*
 * Draws three simple nodes: a filled box, a gradient box and a thick line. Each gives its size to
 * Node when it is built, and later hands its shape and colours to the canvas in its own
 * coordinates.
 */
#include "engine/scene/Layers.h"

#include "engine/render/Canvas.h"

namespace engine {

LayerColor* LayerColor::create(Color color, Size size) {
    return makeNode<LayerColor>(color, size);
}

LayerColor::LayerColor(Color color, Size size) : Node(size) {
    Node::setColor(color);
}

void LayerColor::draw(Canvas& canvas) const {
    canvas.fill(getBounds(), getColor());
}

LayerGradient* LayerGradient::create(Color from, Color to, Size size, Vec2 start) {
    return makeNode<LayerGradient>(from, to, size, start);
}

LayerGradient::LayerGradient(Color from, Color to, Size size, Vec2 start)
    : Node(size), _from(from), _to(to), _start(start) {}

void LayerGradient::draw(Canvas& canvas) const {
    canvas.fillGradient(getBounds(), _from, _to, _start);
}

Segment* Segment::create(Vec2 from, Vec2 to, float radius, Color color) {
    return makeNode<Segment>(from, to, radius, color);
}

Segment::Segment(Vec2 from, Vec2 to, float radius, Color color)
    : Node(Rect::between(from, to).size), _from(from), _to(to), _radius(radius) {
    // A line from (10, 40) to (30, 20) gets a box at (10, 20), 20 by 20.
    setPosition(Rect::between(from, to).origin);
    Node::setColor(color);
}

void Segment::draw(Canvas& canvas) const {
    // The ends are kept as given, so the box's origin is taken off: the ends above become (0, 20)
    // and (20, 0).
    const Vec2 origin = Rect::between(_from, _to).origin;
    canvas.drawSegment(_from - origin, _to - origin, _radius, getColor());
}

} // namespace engine
