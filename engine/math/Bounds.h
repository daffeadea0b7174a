/*
 * Keeps a box as centre and half size and derives the corners on demand. Changes made through
 * corners go through SetMinMax, which converts back to the stored form, and the containment,
 * overlap, distance and ray queries start from min() and max().
 */
#pragma once
// Bounds: axis-aligned box as center + extents (half size). Contains/Intersects include the faces.
#include <cmath>
#include <utility>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // From centre and full size.
    constexpr Bounds(const Vector3& center_, const Vector3& size_) : center(center_), extents(size_ * 0.5f) {}
    // Corners 1 and 5 on an axis give centre 3 and size 4, which the constructor halves to an
    // extent of 2.
    static constexpr Bounds MinMax(const Vector3& mn, const Vector3& mx) {
        return Bounds((mn + mx) * 0.5f, mx - mn);
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr void SetSize(const Vector3& s) { extents = s * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    // Moves one corner and keeps the opposite one, so both centre and extents change, unlike
    // SetSize, which leaves the centre alone.
    constexpr void SetMin(const Vector3& v) { SetMinMax(v, max()); }
    constexpr void SetMax(const Vector3& v) { SetMinMax(min(), v); }
    constexpr void SetMinMax(const Vector3& mn, const Vector3& mx) {
        // extents must be set first, because the centre is computed from it.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }

    // The present corners take part in the result, so the box can grow but not shrink; start from
    // a box at the first point to enclose just a set of points.
    void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        // Two opposite corners are enough, since together they hold the smallest and largest
        // coordinate on each axis.
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the size by amount on every axis (extents by amount / 2).
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    // Amounts apply to the full size: a size of 4 expanded by 2 becomes 6, one unit further out on
    // each side.
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    constexpr bool Contains(const Vector3& p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    constexpr bool Intersects(const Bounds& b) const {
        Vector3 amn = min(), amx = max(), bmn = b.min(), bmx = b.max();
        // Boxes overlap when their ranges overlap on all three axes; a gap on a single axis is
        // enough to separate them.
        return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y && amn.z <= bmx.z &&
               amx.z >= bmn.z;
    }
    // The point itself when inside.
    Vector3 ClosestPoint(const Vector3& p) const {
        Vector3 mn = min(), mx = max();
        return {std::fmin(std::fmax(p.x, mn.x), mx.x), std::fmin(std::fmax(p.y, mn.y), mx.y),
                std::fmin(std::fmax(p.z, mn.z), mx.z)};
    }
    // Squared distance to the box (0 inside).
    float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    bool IntersectRay(const Ray& ray) const {
        float d;
        return IntersectRay(ray, d);
    }
    // Slab test. distance = entry distance along the ray (negative when the origin is inside).
    bool IntersectRay(const Ray& ray, float& distance) const {
        // Each axis gives the interval of ray parameters that lies between its two faces, and the
        // ray hits where all three intervals overlap. For x faces at -1 and 1, origin x -5 and
        // direction x 1, that interval is 4 to 6.
        Vector3 mn = min(), mx = max();
        float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
        for (int i = 0; i < 3; ++i) {
            float o = ray.origin[i], d = ray.direction[i];
            // A ray parallel to the faces never crosses them, so only the origin's position
            // counts; dividing here could give 0 / 0.
            if (std::fabs(d) < 1e-12f) {
                if (o < mn[i] || o > mx[i]) return false;
            } else {
                float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
                // A negative direction meets the far face first, so the pair is put in order.
                if (t1 > t2) std::swap(t1, t2);
                tmin = std::fmax(tmin, t1);
                tmax = std::fmin(tmax, t2);
                if (tmin > tmax) return false;
            }
        }
        // The box lies wholly behind the origin. distance is written only on a hit, and it counts
        // in multiples of the direction's length.
        if (tmax < 0.0f) return false;
        distance = tmin;
        return true;
    }

    constexpr bool operator==(const Bounds& b) const { return center == b.center && extents == b.extents; }
    constexpr bool operator!=(const Bounds& b) const { return !(*this == b); }
};

}  // namespace engine
