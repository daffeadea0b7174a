/*
 * Four-float value type that treats w as an ordinary fourth component in arithmetic, length, dot
 * product and equality. Widening from Vector2 or Vector3 is implicit and fills the rest with 0,
 * while narrowing must be asked for and simply drops the tail; no division by w takes place.
 * MoveTowards and Project guard against zero lengths before dividing, whereas operator/ leaves
 * that to the caller.
 */
#pragma once
// Vector4: 4D float vector (public x, y, z, w).
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // normalized() returns zero for lengths up to this.
    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_), z(0.0f), w(0.0f) {}
    // Implicit Vector3 -> Vector4 and Vector2 -> Vector4 (missing components 0).
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // Sets w together with a Vector3; the conversion above would leave it 0.
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Vector4 -> Vector3/Vector2 is explicit (static_cast or xyz()) to avoid ambiguous overloads.
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector3 xyz() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Vector4 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector4 negativeInfinity() {
        return {-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
    }

    // Indices 0 to 2 are x, y and z; anything else is w, with no range check.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr void Set(float nx, float ny, float nz, float nw) {
        x = nx;
        y = ny;
        z = nz;
        w = nw;
    }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vector4 normalized() const {
        float m = magnitude();
        // w takes part in the length: (0, 0, 3, 4) gives (0, 0, 0.6, 0.8).
        return m > kEpsilon ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector4 operator+(const Vector4& b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
    constexpr Vector4 operator-(const Vector4& b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float d) const { return {x * d, y * d, z * d, w * d}; }
    constexpr Vector4 operator/(float d) const { return {x / d, y / d, z / d, w / d}; }
    constexpr Vector4& operator+=(const Vector4& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        w += b.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& b) {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        w -= b.w;
        return *this;
    }
    constexpr Vector4& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        w *= d;
        return *this;
    }
    constexpr Vector4& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }
    // Compares the squared distance over all four components: a difference of 1e-6 in w alone
    // gives 1e-12 and counts as equal, while 1e-4 gives 1e-8 and does not.
    constexpr bool operator==(const Vector4& b) const { return (*this - b).sqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(const Vector4& b) const { return !(*this == b); }
    constexpr bool Equals(const Vector4& b) const { return x == b.x && y == b.y && z == b.z && w == b.w; }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    // Clamping keeps the result between a and b; LerpUnclamped runs on past either end.
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        Vector4 d = target - current;
        float sq = d.sqrMagnitude();
        // Close enough to arrive: return target itself, free of rounding. Equal points also leave
        // here, before the division by the distance, while a negative delta between distinct
        // points skips the snap and moves away.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + d / std::sqrt(sq) * maxDistanceDelta;
    }
    static Vector4 Project(const Vector4& a, const Vector4& b) {
        float sq = Dot(b, b);
        // Nothing can be projected onto a near-zero b. Otherwise b may have any length: (1, 2, 3,
        // 4) onto (0, 0, 0, 2) is 8 / 4 * b = (0, 0, 0, 4).
        if (sq < 1e-30f) return zero();
        return b * (Dot(a, b) / sq);
    }
    // Component-wise product under a name, as operator* here takes only a scalar.
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // fmin and fmax ignore a NaN operand when the other is a number.
    static Vector4 Min(const Vector4& a, const Vector4& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z), std::fmin(a.w, b.w)};
    }
    static Vector4 Max(const Vector4& a, const Vector4& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z), std::fmax(a.w, b.w)};
    }
};

constexpr Vector4 operator*(float d, const Vector4& v) {
    return v * d;
}

}  // namespace engine
