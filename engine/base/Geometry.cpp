#include "engine/base/Geometry.h"

#include <cmath>
#include <numbers>

namespace engine {

Rect Rect::united(const Rect& other) const {
    return between({std::min(origin.x, other.origin.x), std::min(origin.y, other.origin.y)},
                   {std::max(farCorner().x, other.farCorner().x), std::max(farCorner().y, other.farCorner().y)});
}

Affine Affine::clockwise(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    return {std::cos(radians), -std::sin(radians), std::sin(radians), std::cos(radians)};
}

Affine Affine::operator*(const Affine& first) const {
    const Vec2 shift = map(Vec2{first.tx, first.ty});
    return {a * first.a + c * first.b,
            b * first.a + d * first.b,
            a * first.c + c * first.d,
            b * first.c + d * first.d,
            shift.x,
            shift.y};
}

Affine Affine::inverted() const {
    const float determinant = a * d - b * c;
    const Affine linear{d / determinant, -b / determinant, -c / determinant, a / determinant};
    return linear * translation({-tx, -ty});
}

Rect Affine::map(const Rect& rect) const {
    return Rect::between(map(rect.origin), map(rect.farCorner()))
        .united(Rect::between(map(rect.at(Anchor::TopLeft)), map(rect.at(Anchor::BottomRight))));
}

} // namespace engine
