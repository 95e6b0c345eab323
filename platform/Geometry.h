// Points, sizes, rectangles, colours and 2D affine transforms in design points
// (720 x 1280, origin bottom left).
#pragma once
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    // Both edges count, so two rectangles side by side both hold a point on their shared edge, and
    // a rectangle of no size still holds its own origin.
    constexpr bool contains(Vec2 p) const {
        return p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y &&
               p.y <= origin.y + size.height;
    }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    // Written as a negation so that a NaN width or height counts as empty, as a negative one does.
    constexpr bool empty() const { return !(size.width > 0 && size.height > 0); }
    // Without the test, a size of -2 x -3 would report an area of 6.
    constexpr float area() const { return empty() ? 0 : size.width * size.height; }
    // Overlap of some area (touching edges do not count).
    constexpr bool intersects(const Rect& o) const {
        return origin.x < o.maxX() && o.origin.x < maxX() && origin.y < o.maxY() && o.origin.y < maxY();
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr Rect united(const Rect& o) const {
        // Otherwise a default rectangle, which sits at 0,0, would stretch the result to the
        // origin.
        if (empty()) return o;
        if (o.empty()) return *this;
        const float x0 = origin.x < o.origin.x ? origin.x : o.origin.x;
        const float y0 = origin.y < o.origin.y ? origin.y : o.origin.y;
        const float x1 = maxX() > o.maxX() ? maxX() : o.maxX();
        const float y1 = maxY() > o.maxY() ? maxY() : o.maxY();
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // {0,0,10,10} and {5,5,10,10} give {5,5,5,5}. Where they only touch or lie apart the answer is
    // the default rectangle at 0,0, so its origin says nothing about where they met.
    constexpr Rect intersection(const Rect& o) const {
        const float x0 = origin.x > o.origin.x ? origin.x : o.origin.x;
        const float y0 = origin.y > o.origin.y ? origin.y : o.origin.y;
        const float x1 = maxX() < o.maxX() ? maxX() : o.maxX();
        const float y1 = maxY() < o.maxY() ? maxY() : o.maxY();
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o: first o, then this.
    constexpr Affine operator*(const Affine& o) const {
        // The order matters: a move by (10,0) times a scale by 2 takes (1,1) to (2,2) and then to
        // (12,2). The right side's translation passes through this matrix before tx and ty are
        // added.
        return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d,        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const;
};

// Inverts the 2x2 part, then runs the translation back through it: scale 2 with tx 10 becomes
// scale 0.5 with tx -5, which takes 12 back to 1. A determinant of exactly 0, such as a scale of
// 0, has no inverse and yields the identity, so a caller can't tell that case from the result.
inline Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
