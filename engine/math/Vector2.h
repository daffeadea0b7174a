/*
 * Two-float value type with component arithmetic and the static helpers built on it:
 * interpolation, stepping, angles and damped following. MoveTowards, ClampMagnitude and SmoothDamp
 * compare squared lengths first and take a root only when they have to scale. Nothing is cached,
 * so x and y may be written directly at any time. The one thing carried from call to call is the
 * velocity that SmoothDamp's caller keeps.
 */
#pragma once
// Vector2: 2D float vector (public x, y).
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Lengths up to this count as zero in normalized().
    static constexpr float kEpsilon = 0.00001f;
    // Floor for the product of two lengths in Angle(), low enough that two vectors of length 1e-6
    // (product 1e-12) still get an angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 negativeInfinity() { return {-Mathf::Infinity, -Mathf::Infinity}; }

    // Index 0 is x and any other value is y; there is no range check.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    constexpr void Set(float nx, float ny) {
        x = nx;
        y = ny;
    }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the test too and gives
        // zero.
        return m > kEpsilon ? Vector2(x / m, y / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator+(const Vector2& b) const { return {x + b.x, y + b.y}; }
    constexpr Vector2 operator-(const Vector2& b) const { return {x - b.x, y - b.y}; }
    constexpr Vector2 operator*(const Vector2& b) const { return {x * b.x, y * b.y}; }
    constexpr Vector2 operator/(const Vector2& b) const { return {x / b.x, y / b.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float d) const { return {x * d, y * d}; }
    constexpr Vector2 operator/(float d) const { return {x / d, y / d}; }
    constexpr Vector2& operator+=(const Vector2& b) {
        x += b.x;
        y += b.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& b) {
        x -= b.x;
        y -= b.y;
        return *this;
    }
    constexpr Vector2& operator*=(const Vector2& b) {
        x *= b.x;
        y *= b.y;
        return *this;
    }
    constexpr Vector2& operator/=(const Vector2& b) {
        x /= b.x;
        y /= b.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    constexpr Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }
    // Approximate equality: squared distance < 1e-10.
    constexpr bool operator==(const Vector2& b) const { return (*this - b).sqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(const Vector2& b) const { return !(*this == b); }
    // Exact component comparison (for containers / serialisation checks).
    constexpr bool Equals(const Vector2& b) const { return x == b.x && y == b.y; }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    // z of the 3D cross product.
    static constexpr float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Extrapolates outside 0 to 1: from 2 to 6 at t = 1.5 gives 8.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        Vector2 d = target - current;
        float sq = d.sqrMagnitude();
        // The sign is checked before squaring, or a delta of -10 would pass for a reach of 10 and
        // snap to the target; a negative delta moves away instead. Equal points return here, so
        // the division below never sees length 0.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = std::sqrt(sq);
        return current + d / dist * maxDistanceDelta;
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // fmin returns the other operand when one is NaN, so a single NaN component does not spread.
    static Vector2 Min(const Vector2& a, const Vector2& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)};
    }
    static Vector2 Max(const Vector2& a, const Vector2& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        float sq = v.sqrMagnitude();
        // (3, 4) limited to 2: 25 > 4, so it becomes (1.2, 1.6).
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // inNormal must have unit length. (1, -1) off normal (0, 1): f = 2, result (1, 1).
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
        float f = -2.0f * Dot(inNormal, inDirection);
        return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y};
    }
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Unsigned angle in degrees [0, 180].
    static float Angle(const Vector2& from, const Vector2& to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the quotient just past 1, where acos returns NaN.
        float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Signed angle in degrees: positive counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        float a = Angle(from, to);
        return a * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    // Moves like a critically damped spring. The caller must pass the same currentVelocity back on
    // each step, since it is both read and rewritten.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
        smoothTime = std::fmax(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // Rational approximation of exp(-x): x = 1 gives 1 / 2.715 = 0.368.
        float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        Vector2 change = current - target;
        Vector2 originalTo = target;
        float maxChange = maxSpeed * smoothTime;
        float sq = change.sqrMagnitude();
        // Caps the lag at maxSpeed * smoothTime; an infinite maxSpeed never caps.
        if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
        target = current - change;
        Vector2 temp = (currentVelocity + change * omega) * deltaTime;
        currentVelocity = (currentVelocity - temp * omega) * e;
        Vector2 output = target + (change + temp) * e;
        // A positive dot product means the step went past the real goal, so it lands there and
        // drops the velocity that would carry it on.
        if (Dot(originalTo - current, output - originalTo) > 0.0f) {
            output = originalTo;
            currentVelocity = zero();
        }
        return output;
    }
};

constexpr Vector2 operator*(float d, const Vector2& v) {
    return v * d;
}

}  // namespace engine
