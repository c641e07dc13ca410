/*
 * Supplies the arithmetic for laying boxes out on a plane and carrying them between coordinate
 * spaces. An anchor is a fraction pair that `Size` turns into an offset and `Rect` into a point,
 * while `Affine` moves points and rectangles from one space to another. These are plain values
 * that own nothing. Equality is exact, float by float, so two results computed along different
 * routes may compare unequal.
 */
#pragma once

#include <algorithm>
#include <cstdint>

// Plane geometry and colours. In the scene graph x runs right and y runs up, in design units.
namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    bool operator==(const Vec2&) const = default;
};

/// Points of a box, as fractions of its size.
namespace Anchor {
inline constexpr Vec2 TopLeft{0, 1}, Top{0.5, 1}, TopRight{1, 1};
inline constexpr Vec2 Left{0, 0.5}, Center{0.5, 0.5}, Right{1, 0.5};
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5, 0}, BottomRight{1, 0};
} // namespace Anchor

struct Size {
    float width = 0;
    float height = 0;

    // A 200 by 100 size gives (200, 100) for `TopRight` and (100, 50) for `Center`. Fractions
    // outside 0 to 1 are not clamped and give points outside the box.
    constexpr Vec2 at(Vec2 anchor) const { return {width * anchor.x, height * anchor.y}; }
    constexpr Vec2 center() const { return at(Anchor::Center); }
    constexpr Size grown(float dx, float dy) const { return {width + dx, height + dy}; }
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    // Negative sides count as empty too, since `grown` with negative amounts can push a side below
    // zero.
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    // The corners may come in either order: (5, 1) and (2, 7) give origin (2, 1) and size 3 by 6,
    // so the size is never negative.
    static constexpr Rect between(Vec2 a, Vec2 b) {
        const Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
        return {low, {std::max(a.x, b.x) - low.x, std::max(a.y, b.y) - low.y}};
    }

    constexpr Vec2 at(Vec2 anchor) const { return origin + size.at(anchor); }
    constexpr Vec2 center() const { return at(Anchor::Center); }
    constexpr Vec2 farCorner() const { return at({1, 1}); }
    // All four edges belong to the box, so a point on an edge shared by two neighbours lies in
    // both.
    constexpr bool contains(Vec2 point) const {
        return point.x >= origin.x && point.y >= origin.y && point.x <= farCorner().x && point.y <= farCorner().y;
    }
    Rect united(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translation(Vec2 by) { return {.tx = by.x, .ty = by.y}; }
    static Affine scaling(float x, float y) { return {.a = x, .d = y}; }
    static Affine clockwise(float degrees);

    /// Applies `first`, then this.
    Affine operator*(const Affine& first) const;
    Affine inverted() const;
    Vec2 map(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    /// The bounding box of the mapped rectangle.
    Rect map(const Rect& rect) const;
    // Mirroring still counts as aligned, but a quarter turn does not, because it moves the scale
    // into `b` and `c`.
    bool isAxisAligned() const { return b == 0 && c == 0; }
};

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    // Opaque by default, so a colour may be given by three values.
    std::uint8_t alpha = 255;

    constexpr Color withAlpha(std::uint8_t newAlpha) const { return {red, green, blue, newAlpha}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color WHITE{255, 255, 255};
inline constexpr Color BLACK{0, 0, 0};
inline constexpr Color GRAY{166, 166, 166};
inline constexpr Color TRANSPARENT{0, 0, 0, 0};

} // namespace engine
