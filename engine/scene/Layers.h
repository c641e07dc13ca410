#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A box filled with one colour.
class LayerColor : public Node {
public:
    static LayerColor* create(Color color, Size size);
    LayerColor(Color color, Size size);

protected:
    void draw(Canvas& canvas) const override;
};

/// A box whose colour runs from one edge to the opposite one.
class LayerGradient : public Node {
public:
    /// `from` lies at the edge that the anchor `start` names.
    static LayerGradient* create(Color from, Color to, Size size, Vec2 start = Anchor::Top);
    LayerGradient(Color from, Color to, Size size, Vec2 start);

protected:
    void draw(Canvas& canvas) const override;

private:
    Color _from;
    Color _to;
    Vec2 _start;
};

/// A straight line with round ends, between two points of its parent.
class Segment : public Node {
public:
    static Segment* create(Vec2 from, Vec2 to, float radius, Color color);
    Segment(Vec2 from, Vec2 to, float radius, Color color);

protected:
    void draw(Canvas& canvas) const override;

private:
    Vec2 _from;
    Vec2 _to;
    float _radius;
};

} // namespace engine
