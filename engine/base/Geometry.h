/*
 * Plain value types for 2D layout: points, sizes, rectangles and the affine transforms that map
 * between coordinate spaces. Rect is built from a Vec2 and a Size, and AffineTransform maps points
 * directly and rectangles through their corners. Transforms are chained with then(), whose order
 * matters, and undone with inverted().
 */
#pragma once

#include <cmath>

namespace mk {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact float comparison, without a tolerance: results that differ only by rounding are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};
using Point = Vec2;

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// The size is stored as given: with a negative width maxX() lies below minX(), and containsPoint()
// holds for no point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }

    // Edges included, as the engine's hit tests expect.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // Strict comparisons make touching edges count: rectangles spanning x 0..10 and 10..15
        // intersect if their y ranges meet.
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults are the identity. (a, b) is where the x unit vector goes and (c, d) where the y
    // unit vector goes, before tx and ty are added.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise rotation in degrees, as nodes rotate.
    static AffineTransform rotationDegrees(float degrees);

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect applyToRect(const Rect& r) const;
    // First this, then `after`.
    constexpr AffineTransform then(const AffineTransform& after) const {
        // Order matters: translation(5, 0).then(scaling(2, 2)) scales the offset as well and takes
        // x = 1 to 12, while scaling first and then translating gives 7.
        return {a * after.a + b * after.c,
                a * after.b + b * after.d,
                c * after.a + d * after.c,
                c * after.b + d * after.d,
                tx * after.a + ty * after.c + after.tx,
                tx * after.b + ty * after.d + after.ty};
    }
    // Undoes apply() up to rounding; gives identity when the determinant is exactly 0, so callers
    // cannot tell that case from a real identity.
    AffineTransform inverted() const;
    constexpr bool operator==(const AffineTransform&) const = default;
};

} // namespace mk
