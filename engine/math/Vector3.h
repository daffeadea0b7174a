/*
 * Three-float value type with much the same arithmetic as Vector2, plus the rotation maths that
 * needs a third axis. SlerpUnclamped and RotateTowards share one path: split each input into
 * length and unit direction, take an axis from Cross, turn the direction about it, then scale by a
 * length worked out separately. These and OrthoNormalize are defined below the struct because the
 * detail helpers they call need the complete type. Conversion to Vector2 is implicit, so passing a
 * Vector3 where a Vector2 is expected drops z without a cast.
 */
#pragma once
// Vector3: 3D float vector (public x, y, z). Y up, Z forward, X right, left-handed.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Implicit Vector2 <-> Vector3 (z = 0 / z dropped).
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector3 negativeInfinity() {
        return {-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
    }

    // Index 0 is x, 1 is y and anything else is z, without a range check.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr void Set(float nx, float ny, float nz) {
        x = nx;
        y = ny;
        z = nz;
    }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Zero vector when the magnitude is <= 1e-5.
    Vector3 normalized() const {
        float m = magnitude();
        return m > kEpsilon ? Vector3(x / m, y / m, z / m) : zero();
    }
    void Normalize() { *this = normalized(); }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }

    constexpr Vector3 operator+(const Vector3& b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Vector3 operator-(const Vector3& b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float d) const { return {x * d, y * d, z * d}; }
    constexpr Vector3 operator/(float d) const { return {x / d, y / d, z / d}; }
    constexpr Vector3& operator+=(const Vector3& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& b) {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    constexpr Vector3& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    constexpr Vector3& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }
    // Approximate equality: squared distance < 1e-10.
    constexpr bool operator==(const Vector3& b) const { return (*this - b).sqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(const Vector3& b) const { return !(*this == b); }
    // Exact, so a change smaller than the tolerance of == still counts as a change;
    // BoxCollider::SetSize relies on this.
    constexpr bool Equals(const Vector3& b) const { return x == b.x && y == b.y && z == b.z; }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Standard cross product; in this left-handed space Cross(up, forward) == right.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // The length is |a||b|sin(angle), so parallel inputs give zero; the rotation code below
        // tests for that before using the result as an axis. Swapping a and b flips the sign.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        Vector3 d = target - current;
        float sq = d.sqrMagnitude();
        // A zero distance must return before the division below. The sign test keeps a negative
        // delta, which backs away from the target, from being squared into a positive reach.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = std::sqrt(sq);
        return current + d / dist * maxDistanceDelta;
    }
    // Unsigned angle in degrees [0, 180]; 0 if either vector is (near) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < kEpsilonNormalSqrt) return 0.0f;
        float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Angle in degrees, signed by which side of `axis` the rotation from -> to lies
    // (positive = clockwise looking along axis, i.e. the AngleAxis(+deg, axis) direction).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // Only the side of axis matters, so it need not be unit length. forward() to right() about
        // up(): the cross product is up(), giving +90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        // Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (2,
        // 0, 0) is 6 / 4 * 2 = 3 along X.
        float sq = Dot(onNormal, onNormal);
        if (sq < 1e-30f) return zero();
        return onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // With a near-zero planeNormal, Project gives zero and v comes back unchanged.
        return v - Project(v, planeNormal);
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    constexpr void Scale(const Vector3& s) {
        x *= s.x;
        y *= s.y;
        z *= s.z;
    }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
        // Expects a unit inNormal: (1, -1, 0) off up() scales the normal by 2 and gives (1, 1, 0).
        return inNormal * (-2.0f * Dot(inNormal, inDirection)) + inDirection;
    }
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
        // Keeps omega finite when smoothTime is zero or negative.
        smoothTime = std::fmax(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        Vector3 change = current - target;
        // target is moved below when the offset is capped, so the real goal is saved for the
        // overshoot test.
        Vector3 originalTo = target;
        float maxChange = maxSpeed * smoothTime;
        float sq = change.sqrMagnitude();
        if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
        target = current - change;
        Vector3 temp = (currentVelocity + change * omega) * deltaTime;
        currentVelocity = (currentVelocity - temp * omega) * e;
        Vector3 output = target + (change + temp) * e;
        if (Dot(originalTo - current, output - originalTo) > 0.0f) {
            output = originalTo;
            currentVelocity = zero();
        }
        return output;
    }
    // Spherical interpolation of direction, linear interpolation of magnitude (t clamped).
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Rotates current towards target by at most maxRadiansDelta, magnitude by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // Makes the vectors normalised and orthogonal to each other (Gram-Schmidt).
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
};

constexpr Vector3 operator*(float d, const Vector3& v) {
    return v * d;
}

namespace detail {
// Rotates v around unit axis by angle radians (Rodrigues, left-handed engine convention
// matches the quaternion rotation: positive angle about up turns forward towards right).
inline Vector3 RotateAroundAxis(const Vector3& v, const Vector3& axis, float angle) {
    // axis must have unit length, or the turn also distorts v. forward() about up() by 90 degrees:
    // c = 0, s = 1, and Cross(up, forward) gives right().
    float c = std::cos(angle), s = std::sin(angle);
    // Quaternion rotation with q = (axis*sin(a/2), cos(a/2)) is v' = v c + (axis x v) s + axis (axis.v)(1-c).
    return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}
inline Vector3 AnyPerpendicular(const Vector3& v) {
    Vector3 p = Vector3::Cross(v, Vector3::right());
    // v along X makes the first cross product vanish, so up() is used instead. The threshold is
    // absolute, so v should be about unit length.
    if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(v, Vector3::up());
    return p.normalized();
}
}  // namespace detail

inline Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float ma = a.magnitude(), mb = b.magnitude();
    // A near-zero vector has no direction to turn, so the blend is a straight line.
    if (ma < kEpsilon || mb < kEpsilon) return LerpUnclamped(a, b, t);
    Vector3 na = a / ma, nb = b / mb;
    float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    // Length blends apart from direction: (2, 0, 0) to (0, 4, 0) at 0.5 gives length 3 at 45
    // degrees, about (2.12, 2.12, 0).
    float mag = ma + (mb - ma) * t;
    // Below about 0.8 degrees the cross product is too short for a dependable axis, and a
    // renormalised lerp follows nearly the same arc.
    if (dot > 0.9999f) return LerpUnclamped(na, nb, t).normalized() * mag;
    float theta = std::acos(dot);
    Vector3 axis = Cross(na, nb);
    // Nearly equal directions were handled above, so a vanishing cross product means opposite
    // ones; any perpendicular axis then gives a valid half turn.
    if (axis.sqrMagnitude() < 1e-12f)
        axis = detail::AnyPerpendicular(na);
    else
        axis.Normalize();
    return detail::RotateAroundAxis(na, axis, theta * t) * mag;
}

inline Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                      float maxMagnitudeDelta) {
    float mc = current.magnitude(), mt = target.magnitude();
    // Without a direction the angle limit cannot apply, so only maxMagnitudeDelta bounds the step.
    if (mc < kEpsilon || mt < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 nc = current / mc, nt = target / mt;
    float dot = Mathf::Clamp(Dot(nc, nt), -1.0f, 1.0f);
    float theta = std::acos(dot);
    float mag = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
    // Landing on nt itself avoids rotation rounding and any overshoot; the second test covers
    // directions that already match when maxRadiansDelta is 0.
    if (theta <= maxRadiansDelta || theta < 1e-6f) return nt * mag;
    Vector3 axis = Cross(nc, nt);
    if (axis.sqrMagnitude() < 1e-12f)
        axis = detail::AnyPerpendicular(nc);
    else
        axis.Normalize();
    // maxRadiansDelta is below theta here, so the turn stops short of the target; a negative value
    // turns away from it.
    return detail::RotateAroundAxis(nc, axis, maxRadiansDelta) * mag;
}

inline void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal.Normalize();
    // normalized() returns exact zeros for short input, so comparing with 0 is reliable. This must
    // precede the projection, which needs a usable normal.
    if (normal.sqrMagnitude() == 0.0f) normal = forward();
    tangent = ProjectOnPlane(tangent, normal);
    tangent.Normalize();
    // Nothing is left of a tangent parallel to the normal: up() with (0, 5, 0) falls back to
    // Cross(up, right), which is (0, 0, -1).
    if (tangent.sqrMagnitude() == 0.0f) tangent = detail::AnyPerpendicular(normal);
}

}  // namespace engine
