/*
 * Draws fills, text and pictures through a QPainter, turning design units into device pixels
 * itself. The transform lives in `_toPixels` and not in the painter, which lets upright shapes be
 * rounded to whole pixels before they are drawn; only turned pictures hand their transform to the
 * painter. Opacity and clip live in the painter, so a `Scope` has to save both sides.
 */
#include "engine/render/Canvas.h"

#include "engine/render/QtTypes.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>

namespace engine {
namespace {

// Both corners are rounded, not the origin and the size, so that neighbours agree on their common
// edge: spans 0 to 10.4 and 10.4 to 20 become pixels 0 to 9 and 10 to 19. One is taken off because
// QRect's second corner is itself part of the rectangle.
QRect wholePixels(const Rect& rect) {
    return {toQt(rect.origin).toPoint(), toQt(rect.farCorner()).toPoint() - QPoint(1, 1)};
}

/// The four cuts across one axis of a nine-slice. The borders keep their size unless there is no room for both.
std::array<float, 4> cuts(float length, float before, float after) {
    // For length 30 with borders 20 and 40, `fit` is 0.5 and the cuts are 0, 10, 10 and 30, which
    // leaves the middle empty.
    const float fit = std::min(1.0f, length / (before + after));
    return {0, before * fit, length - after * fit, length};
}

} // namespace

// The painter keeps its states on a stack, so scopes must end in the reverse order of their start.
Canvas::Scope::Scope(Canvas& canvas) : _canvas(canvas), _toPixels(canvas._toPixels) {
    _canvas._painter.save();
}

Canvas::Scope::~Scope() {
    _canvas._painter.restore();
    _canvas._toPixels = _toPixels;
}

Canvas::Canvas(QPainter& painter) : _painter(painter) {
    _painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

float Canvas::pixelsPerUnit() const {
    // This is the length of a mapped horizontal unit, which a rotation leaves unchanged. Callers
    // use it for both axes.
    return std::hypot(_toPixels.a, _toPixels.b);
}

void Canvas::fade(float opacity) {
    // Fades multiply: 0.5 inside 0.5 draws at 0.25.
    _painter.setOpacity(_painter.opacity() * opacity);
}

void Canvas::clip(const Rect& area) {
    // The clip can only shrink until the enclosing scope ends. A turned area clips to its bounding
    // box.
    _painter.setClipRect(wholePixels(_toPixels.map(area)), Qt::IntersectClip);
}

void Canvas::fill(const Rect& area, Color color) {
    _painter.fillRect(wholePixels(_toPixels.map(area)), toQt(color));
}

void Canvas::fillGradient(const Rect& area, Color from, Color to, Vec2 start) {
    // The end is the start mirrored through the centre: from (0, 1) the gradient runs to (1, 0).
    QLinearGradient gradient(toQt(_toPixels.map(area.at(start))), toQt(_toPixels.map(area.at(Vec2{1, 1} - start))));
    gradient.setStops({{0, toQt(from)}, {1, toQt(to)}});
    _painter.fillRect(wholePixels(_toPixels.map(area)), gradient);
}

void Canvas::drawSegment(Vec2 from, Vec2 to, float radius, Color color) {
    // Keeps the antialiasing and the pen from reaching later drawing.
    const Scope scope(*this);
    _painter.setRenderHint(QPainter::Antialiasing);
    _painter.setPen(QPen(toQt(color), 2 * radius * pixelsPerUnit(), Qt::SolidLine, Qt::RoundCap));
    _painter.drawLine(toQt(_toPixels.map(from)), toQt(_toPixels.map(to)));
}

void Canvas::drawText(const std::string& line, const Font& font, Color color, Vec2 corner) {
    const Font inPixels{font.name, font.size * pixelsPerUnit()};
    if (line.empty() || inPixels.size < 1)
        return;
    // The image carries a margin all round, so it is shifted back by that much to put the text box
    // itself at `corner`.
    const QPoint margin(inPixels.margin(), inPixels.margin());
    _painter.drawImage(toQt(_toPixels.map(corner)).toPoint() - margin, inPixels.rasterise(line, color));
}

void Canvas::drawPicture(const Picture& picture, const Rect& part, const Rect& area) {
    if (!picture || area.size.isEmpty())
        return;
    const QRect source = wholePixels(Affine::scaling(picture._pixelsPerUnit, picture._pixelsPerUnit).map(part));
    if (_toPixels.isAxisAligned()) {
        _painter.drawImage(wholePixels(_toPixels.map(area)), *picture._image, source);
        return;
    }
    const Scope scope(*this);
    // Image rows run down while y runs up, so the origin moves to the area's top left corner and y
    // is flipped.
    const Affine m = _toPixels * Affine::translation(area.at(Anchor::TopLeft)) * Affine::scaling(1, -1);
    _painter.setTransform({m.a, m.b, m.c, m.d, m.tx, m.ty}, true);
    _painter.drawImage(toQt(Rect{{}, area.size}), *picture._image, source);
}

void Canvas::drawNineSlice(const Picture& picture, const Rect& middle, const Rect& area) {
    if (!picture || area.size.isEmpty())
        return;
    const Size whole = picture.getSize();
    const Vec2 before = middle.origin;
    // `before` holds the left and top borders, `after` the right and bottom ones.
    const Vec2 after = whole.at({1, 1}) - middle.farCorner();
    const auto fromX = cuts(whole.width, before.x, after.x), fromY = cuts(whole.height, before.y, after.y);
    const auto toX = cuts(area.size.width, before.x, after.x), toY = cuts(area.size.height, before.y, after.y);

    const Vec2 corner = area.at(Anchor::TopLeft);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            // Picture rows count downwards, hence the minus signs on `toY`. Strips that the cuts
            // left without width or height are skipped by `drawPicture` as empty.
            drawPicture(
                picture, Rect::between({fromX[column], fromY[row]}, {fromX[column + 1], fromY[row + 1]}),
                Rect::between(corner + Vec2{toX[column], -toY[row]}, corner + Vec2{toX[column + 1], -toY[row + 1]}));
        }
    }
}

void Canvas::drawTiled(const Picture& picture, const Rect& area) {
    if (!picture)
        return;
    const QRect target = wholePixels(_toPixels.map(area));
    // The tile is scaled to device pixels: 64 pixels at 2 per unit, drawn at 3 per unit, become
    // 96.
    const QSize tile = picture._image->size() * (pixelsPerUnit() / picture._pixelsPerUnit);
    const Scope scope(*this);
    // Starts the pattern at the area's corner; otherwise it would be laid out from the device's
    // origin.
    _painter.setBrushOrigin(target.topLeft());
    _painter.fillRect(target, picture._image->scaled(tile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace engine
