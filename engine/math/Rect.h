/*
 * An axis-aligned rectangle stored as one corner plus a signed size. Width and height may be
 * negative, in which case x or y is the larger edge; xMin() to yMax() sort the edges on every
 * call, and Contains and Overlaps rely on that. The setters, center() and the normalised
 * conversions work on the stored fields instead, without sorting.
 */
#pragma once
// Rect: x, y (minimum corner), width, height. Contains excludes the max edges; Overlaps is strict.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect zero() { return {}; }
    // Arguments are not sorted: xmin 5 and xmax 2 store x = 5 and width = -3, and xMin() then
    // returns 2.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x < x + width ? x : x + width; }
    constexpr float xMax() const { return x > x + width ? x : x + width; }
    constexpr float yMin() const { return y < y + height ? y : y + height; }
    constexpr float yMax() const { return y > y + height ? y : y + height; }
    // Edge setters keep the opposite edge fixed.
    constexpr void SetXMin(float v) {
        // The far edge must be read before x changes. With x = 2 and width = 3, SetXMin(4) keeps 5
        // and leaves width 1, while SetXMin(6) leaves width -1.
        float mx = x + width;
        x = v;
        width = mx - x;
    }
    constexpr void SetYMin(float v) {
        float my = y + height;
        y = v;
        height = my - y;
    }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr void SetPosition(const Vector2& p) {
        x = p.x;
        y = p.y;
    }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr void SetSize(const Vector2& s) {
        width = s.x;
        height = s.y;
    }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Moves the corner and keeps the size, so call SetSize first when changing both.
    constexpr void SetCenter(const Vector2& c) {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // x in [xMin, xMax), y in [yMin, yMax); negative width/height are normalised by xMin()/xMax().
    constexpr bool Contains(const Vector2& p) const {
        // The half-open test gives a point on an edge shared by two neighbours to just one of
        // them; a zero-width or zero-height rectangle contains nothing.
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    constexpr bool Contains(const Vector3& p) const { return Contains(Vector2(p.x, p.y)); }
    constexpr bool Overlaps(const Rect& o) const {
        // Spans 0 to 2 and 2 to 4 only touch, so they do not overlap.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // (0,0) -> min corner, (1,1) -> max corner.
    static constexpr Vector2 NormalizedToPoint(const Rect& r, const Vector2& n) {
        return {r.x + r.width * n.x, r.y + r.height * n.y};
    }
    static constexpr Vector2 PointToNormalized(const Rect& r, const Vector2& p) {
        // Points outside clamp to 0 or 1, unlike NormalizedToPoint, which extrapolates; a zero
        // size yields 0 instead of a division by zero.
        return {r.width != 0.0f ? Mathf::Clamp01((p.x - r.x) / r.width) : 0.0f,
                r.height != 0.0f ? Mathf::Clamp01((p.y - r.y) / r.height) : 0.0f};
    }

    constexpr bool operator==(const Rect& o) const = default;
};

}  // namespace engine
