#pragma once

// Signed distances of the shapes the icons are drawn from, in icon units (the picture spans -1..1
// on both axes, y up): negative inside, positive outside, zero on the edge.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace icongen {

struct Vec2 {
    double x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
inline double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline double Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Rotate(Vec2 p, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

using Sdf = std::function<double(Vec2)>;

inline Sdf Circle(Vec2 c, double r) {
    return [=](Vec2 p) { return Length(p - c) - r; };
}
// A box of half-size `half`, its corners rounded by `round`, turned by `angle` radians about its centre.
inline Sdf Box(Vec2 c, Vec2 half, double round = 0, double angle = 0) {
    return [=](Vec2 p) {
        const Vec2 q0 = Rotate(p - c, -angle);
        const Vec2 q{std::fabs(q0.x) - half.x + round, std::fabs(q0.y) - half.y + round};
        const Vec2 outside{std::max(q.x, 0.0), std::max(q.y, 0.0)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0) - round;
    };
}
// A stroke from a to b, `r` thick on each side, with round ends.
inline Sdf Segment(Vec2 a, Vec2 b, double r) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        const double h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-12), 0.0, 1.0);
        return Length(pa - ba * h) - r;
    };
}
inline Sdf Polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        double d = Dot(p - v[0], p - v[0]);
        double s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0, 1.0);
            d = std::min(d, Dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
// A toothed wheel: `teeth` teeth of height `depth` outside radius `r`.
inline Sdf Gear(Vec2 c, double r, int teeth, double depth, double turn = 0) {
    return [=](Vec2 p) {
        const Vec2 q = p - c;
        const double a = std::atan2(q.y, q.x) * teeth + turn;
        const double tooth = std::clamp(std::cos(a) * 2.2, -1.0, 1.0) * 0.5 + 0.5;
        return (Length(q) - r - depth * tooth) * 0.8;
    };
}
inline Sdf Ring(Sdf shape, double width) {
    return [=](Vec2 p) { return std::fabs(shape(p)) - width; };
}
inline Sdf Union(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
inline Sdf Cut(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
inline Sdf Intersect(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
inline Sdf Grow(Sdf a, double by) {
    return [=](Vec2 p) { return a(p) - by; };
}

}  // namespace icongen
