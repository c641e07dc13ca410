#pragma once

// Our types as Qt's. For the sources of the engine and the host only.

#include "engine/base/Geometry.h"

#include <QColor>
#include <QFont>
#include <QRectF>

#include <string>

namespace engine {

inline QColor toQt(Color color) {
    return {color.red, color.green, color.blue, color.alpha};
}

inline QPointF toQt(Vec2 point) {
    return {point.x, point.y};
}

inline QRectF toQt(const Rect& rect) {
    return {toQt(rect.origin), toQt(rect.farCorner())};
}

/// The font of that resource name, at a size in the pixels of the widget that uses it.
QFont toQtFont(const std::string& fontName, int pixelSize);

} // namespace engine
