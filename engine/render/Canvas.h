#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Font.h"
#include "engine/render/Picture.h"

class QPainter;

namespace engine {

/// What nodes draw on. Upright edges land on whole pixels, so that neighbours meet without a seam.
class Canvas {
public:
    /// Puts the canvas's transform, opacity and clip back when it ends.
    class Scope {
    public:
        explicit Scope(Canvas& canvas);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        Canvas& _canvas;
        Affine _toPixels;
    };

    /// The painter's units must be the device's pixels.
    explicit Canvas(QPainter& painter);

    void transform(const Affine& inner) { _toPixels = _toPixels * inner; }
    void fade(float opacity);
    void clip(const Rect& area);

    void fill(const Rect& area, Color color);
    /// `from` lies at the anchor `start` of the area, and `to` opposite.
    void fillGradient(const Rect& area, Color from, Color to, Vec2 start);
    void drawSegment(Vec2 from, Vec2 to, float radius, Color color);
    /// Draws one line of text whose box has its top left corner at `corner`.
    void drawText(const std::string& line, const Font& font, Color color, Vec2 corner);

    /// `part` and `middle` are rectangles of the picture, measured from its top left corner.
    void drawPicture(const Picture& picture, const Rect& part, const Rect& area);
    void drawNineSlice(const Picture& picture, const Rect& middle, const Rect& area);
    void drawTiled(const Picture& picture, const Rect& area);

private:
    float pixelsPerUnit() const;

    QPainter& _painter;
    Affine _toPixels;
};

} // namespace engine
