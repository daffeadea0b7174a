#pragma once
// Quaternion (x, y, z, w) rotations. Standard Hamilton product and rotation formulas, which in the
// engine's Y-up / Z-forward / X-right left-handed space give AngleAxis(90, up) * forward == right.
// Euler angles are degrees, applied Z first, then X, then Y (about the fixed axes): q = qy * qx * qz.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr float kEpsilon = 0.000001f;

    // Default is the identity rotation.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr void Set(float nx, float ny, float nz, float nw) {
        x = nx;
        y = ny;
        z = nz;
        w = nw;
    }

    // Hamilton product: (a * b) * v == a * (b * v) (b applied first).
    constexpr Quaternion operator*(const Quaternion& r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& r) { return *this = *this * r; }
    // Rotates a vector (the quaternion is assumed to be unit length).
    constexpr Vector3 operator*(const Vector3& p) const {
        float x2 = x * 2.0f, y2 = y * 2.0f, z2 = z * 2.0f;
        float xx = x * x2, yy = y * y2, zz = z * z2;
        float xy = x * y2, xz = x * z2, yz = y * z2;
        float wx = w * x2, wy = w * y2, wz = w * z2;
        return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
                (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
                (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
    }
    // Same rotation when Dot > 1 - 1e-6 (note: q and -q compare unequal, like the usual engine).
    constexpr bool operator==(const Quaternion& b) const { return Dot(*this, b) > 1.0f - kEpsilon; }
    constexpr bool operator!=(const Quaternion& b) const { return !(*this == b); }
    constexpr bool Equals(const Quaternion& b) const { return x == b.x && y == b.y && z == b.z && w == b.w; }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b) {
        float dot = std::fmin(std::fabs(Dot(a, b)), 1.0f);
        return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
    }

    static Quaternion Normalize(const Quaternion& q) {
        float m = std::sqrt(Dot(q, q));
        if (m < Mathf::Epsilon * 1e10f || !(m > 0.0f)) return identity();
        return {q.x / m, q.y / m, q.z / m, q.w / m};
    }
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }

    static constexpr Quaternion Conjugate(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    // Inverse rotation (conjugate divided by the squared norm).
    static constexpr Quaternion Inverse(const Quaternion& q) {
        float n = Dot(q, q);
        if (n <= 0.0f) return identity();
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }

    // Rotation of angleDegrees about axis (normalised here; zero axis gives identity).
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis) {
        Vector3 n = axis.normalized();
        if (n.sqrMagnitude() == 0.0f) return identity();
        float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    // angleDegrees in [0, 360]; axis is unit length (right() for the identity).
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const {
        Quaternion q = normalized();
        float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
        angleDegrees = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
        float s = std::sqrt(std::fmax(0.0f, 1.0f - cw * cw));
        if (s < 1e-6f)
            axis = Vector3::right();
        else
            axis = Vector3(q.x / s, q.y / s, q.z / s);
    }

    // Degrees; Z applied first, then X, then Y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f,
              hz = zDeg * Mathf::Deg2Rad * 0.5f;
        Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
        Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
        Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
        return qy * qx * qz;
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    // Euler angles in degrees, each in [0, 360); Euler(q.eulerAngles()) == q.
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& e) { *this = Euler(e); }

    // Rotation whose forward (Z) is `forward` and whose up (Y) is as close to `upwards` as possible.
    // Zero forward gives identity; forward parallel to up falls back to FromToRotation(forward axis).
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up()) {
        *this = LookRotation(view, up);
    }
    // Shortest rotation taking direction `from` to direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }
    // Rotation from the columns of an orthonormal basis (right, up, forward).
    static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);

    // Spherical interpolation along the shortest path, t clamped to [0,1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shortest path (t clamped).
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
        float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
        Quaternion r(a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                     a.w + (b.w * sign - a.w) * t);
        return Normalize(r);
    }
    // Rotates `from` towards `to` by at most maxDegreesDelta (negative moves away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
        float angle = Angle(from, to);
        if (angle == 0.0f) return to;
        return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / angle));
    }
};

inline Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix of q = qy*qx*qz: m12 = -sin(x), m02 = sy cx, m22 = cy cx, m10 = cx sz, m11 = cx cz.
    double qx = x, qy = y, qz = z, qw = w;
    double n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (n <= 0.0) return Vector3::zero();
    double s = 2.0 / n;
    double m12 = s * (qy * qz - qw * qx);
    double m02 = s * (qx * qz + qw * qy);
    double m22 = 1.0 - s * (qx * qx + qy * qy);
    double m10 = s * (qx * qy + qw * qz);
    double m11 = 1.0 - s * (qx * qx + qz * qz);
    double m20 = s * (qx * qz - qw * qy);
    double m00 = 1.0 - s * (qy * qy + qz * qz);
    double sx = -m12;
    double ex, ey, ez;
    if (sx >= 0.999999) {
        ex = 3.14159265358979323846 / 2.0;
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    } else if (sx <= -0.999999) {
        ex = -3.14159265358979323846 / 2.0;
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    } else {
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    }
    auto wrap = [](double rad) {
        double d = std::fmod(rad * (180.0 / 3.14159265358979323846), 360.0);
        if (d < 0.0) d += 360.0;
        float f = static_cast<float>(d);
        if (f >= 360.0f || f == 0.0f) f = 0.0f;  // also turns -0 into +0
        return f;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

inline Quaternion Quaternion::FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Matrix columns: r, u, f. m[row][col].
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    return Normalize(q);
}

inline Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = detail::AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};  // 180 degrees
    }
    Vector3 c = Vector3::Cross(a, b);
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

inline Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

inline Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
    Quaternion b = b0;
    float cosom = Dot(a, b);
    if (cosom < 0.0f) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    if (cosom < 0.9999f) {
        float omega = std::acos(std::fmin(cosom, 1.0f));
        float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    } else {
        s0 = 1.0f - t;
        s1 = t;
    }
    return Normalize(
        Quaternion(s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w));
}

}  // namespace engine
