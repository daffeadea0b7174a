/*
 * Represents 3D transforms and projections as 4x4 float matrices, with the means to build,
 * combine, apply, invert and decompose them. Translate, Rotate, Scale and TRS give affine
 * matrices, while Perspective, Ortho and Frustum give projections. In a product the rightmost
 * factor acts first on a vector. The determinant and inverse share the minors from
 * detail::Inv4Compute, and rotation builds on lossyScale so that both put a mirror on the same
 * axis. Perspective matrices need MultiplyPoint for its divide by w; MultiplyPoint3x4 and
 * MultiplyVector suit affine ones.
 */
#pragma once
// Matrix4x4: column-major float m[16], element (row, col) at m[col * 4 + row].
// Column vectors: M * v, so TRS(p, r, s) = Translate(p) * Rotate(r) * Scale(s).
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    // Default is the zero matrix (like the usual engine); use identity() for the identity.
    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    // Element access by (row, col).
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    // Both indices must be 0..3; element (1, 2) sits at m[9].
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float Get(int row, int col) const { return m[col * 4 + row]; }
    // Linear (column-major) index 0..15.
    constexpr float& operator[](int index) { return m[index]; }
    constexpr float operator[](int index) const { return m[index]; }

    constexpr Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    // A row is spread through the array with a stride of 4, whereas a column is contiguous.
    constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void SetColumn(int c, const Vector4& v) {
        m[c * 4] = v.x;
        m[c * 4 + 1] = v.y;
        m[c * 4 + 2] = v.z;
        m[c * 4 + 3] = v.w;
    }
    constexpr void SetRow(int r, const Vector4& v) {
        m[r] = v.x;
        m[4 + r] = v.y;
        m[8 + r] = v.z;
        m[12 + r] = v.w;
    }
    // Translation part (column 3).
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    constexpr Matrix4x4 operator*(const Matrix4x4& b) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0.0f;
                // Column c of the result is this matrix applied to column c of b, which is why b
                // acts first on a vector.
                for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * b.m[c * 4 + k];
                r.m[c * 4 + row] = s;
            }
        return r;
    }
    constexpr Vector4 operator*(const Vector4& v) const {
        // v.w scales the translation column: 1 moves a point, 0 leaves a direction unmoved. The
        // result is not divided by w.
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
                m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
    }
    // Approximate equality: every column equal as a Vector4.
    constexpr bool operator==(const Matrix4x4& b) const {
        for (int c = 0; c < 4; ++c)
            if (GetColumn(c) != b.GetColumn(c)) return false;
        return true;
    }
    constexpr bool operator!=(const Matrix4x4& b) const { return !(*this == b); }

    // Full transform with perspective divide by w.
    constexpr Vector3 MultiplyPoint(const Vector3& p) const {
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        // With w = 0 there is no finite projected point, so the undivided values are returned
        // instead of dividing by zero.
        if (w == 0.0f) return {x, y, z};
        float inv = 1.0f / w;
        return {x * inv, y * inv, z * inv};
    }
    // Affine transform (ignores the bottom row).
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        // Agrees with MultiplyPoint when the bottom row is (0, 0, 0, 1), and saves computing w and
        // dividing by it.
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction transform (upper 3x3 only).
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        // Column 3 is left out, so translation has no effect. Surface normals under non-uniform
        // scale need the inverse transpose instead.
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    constexpr Matrix4x4 transpose() const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) r.m[row * 4 + c] = m[c * 4 + row];
        return r;
    }
    static constexpr Matrix4x4 Transpose(const Matrix4x4& a) { return a.transpose(); }
    float determinant() const;
    static float Determinant(const Matrix4x4& a) { return a.determinant(); }
    // General inverse; the zero matrix when singular.
    Matrix4x4 inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }
    bool isIdentity() const { return *this == identity(); }

    // Rotation part, with scale removed (assumes a TRS matrix).
    Quaternion rotation() const;
    // Lengths of the first three columns; x is negated if the 3x3 part mirrors (negative determinant).
    Vector3 lossyScale() const;
    // True when the matrix is a translate/rotate/scale without shear or projection.
    bool ValidTRS() const;

    static constexpr Matrix4x4 Translate(const Vector3& v) {
        Matrix4x4 r = identity();
        r.m[12] = v.x;
        r.m[13] = v.y;
        r.m[14] = v.z;
        return r;
    }
    static constexpr Matrix4x4 Scale(const Vector3& v) {
        Matrix4x4 r;
        r.m[0] = v.x;
        r.m[5] = v.y;
        r.m[10] = v.z;
        r.m[15] = 1.0f;
        return r;
    }
    static constexpr Matrix4x4 Rotate(const Quaternion& q) {
        // q must have unit length, or the result is not a pure rotation. A quarter turn about Z (z
        // = w = 0.7071) gives zz = 1 and wz = 1, so column 0 becomes (0, 1, 0) and X turns into Y.
        float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
        float xx = q.x * x, yy = q.y * y, zz = q.z * z;
        float xy = q.x * y, xz = q.x * z, yz = q.y * z;
        float wx = q.w * x, wy = q.w * y, wz = q.w * z;
        Matrix4x4 r;
        r.m[0] = 1.0f - (yy + zz);
        r.m[1] = xy + wz;
        r.m[2] = xz - wy;
        r.m[3] = 0.0f;
        r.m[4] = xy - wz;
        r.m[5] = 1.0f - (xx + zz);
        r.m[6] = yz + wx;
        r.m[7] = 0.0f;
        r.m[8] = xz + wy;
        r.m[9] = yz - wx;
        r.m[10] = 1.0f - (xx + yy);
        r.m[11] = 0.0f;
        r.m[12] = 0.0f;
        r.m[13] = 0.0f;
        r.m[14] = 0.0f;
        r.m[15] = 1.0f;
        return r;
    }
    // Translate(pos) * Rotate(q) * Scale(s).
    static constexpr Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
        Matrix4x4 r = Rotate(q);
        // Multiplying by a scale on the right multiplies each column by one factor, so no full
        // matrix product is needed.
        r.m[0] *= s.x;
        r.m[1] *= s.x;
        r.m[2] *= s.x;
        r.m[4] *= s.y;
        r.m[5] *= s.y;
        r.m[6] *= s.y;
        r.m[8] *= s.z;
        r.m[9] *= s.z;
        r.m[10] *= s.z;
        // Translation is the leftmost factor, so rotation and scale do not affect pos and it can
        // be written straight in.
        r.m[12] = pos.x;
        r.m[13] = pos.y;
        r.m[14] = pos.z;
        return r;
    }
    void SetTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) { *this = TRS(pos, q, s); }

    // OpenGL-style projection (like gluPerspective): eye space looks down -Z, clip z in [-w, w].
    // A camera built from a left-handed (Z-forward) transform needs a view matrix with Z negated,
    // e.g. Scale(1,1,-1) * worldToLocal.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // OpenGL-style orthographic projection (like glOrtho).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix placing an object at `from` with its +Z looking at `to`
    // (TRS(from, LookRotation(to - from, up), one)). Its inverse is a (left-handed) view matrix.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    // Frustum like glFrustum.
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
};

inline Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // Cotangent of the half angle: at 90 degrees f is 1, and a point as far above the axis as it
    // is in front lands on the top edge.
    float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    float invDepth = 1.0f / (zNear - zFar);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With zNear 1 and zFar 3 the two depth terms are -2 and -3. Then z = -1 gives -1 over w = 1,
    // and z = -3 gives 3 over w = 3, so the planes map to -1 and 1. The two distances must differ.
    r(2, 2) = (zFar + zNear) * invDepth;
    r(2, 3) = 2.0f * zFar * zNear * invDepth;
    // Puts -z into w, so the later divide shrinks distant points.
    r(3, 2) = -1.0f;
    return r;
}

inline Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    // Bounds of 0 and 10 give a scale of 0.2 and an offset of -1, so x = 0 maps to -1 and x = 10
    // to 1. Each pair of bounds must differ.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    // Negative because eye space looks down -Z while clip depth grows with distance. w stays 1, so
    // depth is linear here, unlike in Perspective.
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

inline Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear,
                                    float zFar) {
    Matrix4x4 r;
    // On the near plane's right edge, x = right and z = -zNear give a clip x of zNear, which
    // equals w and so lands on 1.
    r(0, 0) = 2.0f * zNear / (right - left);
    r(1, 1) = 2.0f * zNear / (top - bottom);
    // These terms multiply z, so after the divide by w = -z they become a constant shift. They are
    // zero for a frustum centred on the axis.
    r(0, 2) = (right + left) / (right - left);
    r(1, 2) = (top + bottom) / (top - bottom);
    r(2, 2) = -(zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r(3, 2) = -1.0f;
    return r;
}

inline Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

namespace detail {
// Cofactor expansion on T = transpose(A) (the column-major array read row-major):
// inverse(T) = transpose(inverse(A)), so writing the result the same way gives inverse(A).
struct Inv4Parts {
    // s holds the 2x2 minors of the first two rows as Inv4Compute reads them, and c those of the
    // last two. Keeping them lets inverse reuse the work done for det.
    float s[6], c[6], det;
};
inline Inv4Parts Inv4Compute(const float* m) {
    // i selects a stored column here, so the array is read as the transpose. The determinant is
    // unaffected, being equal for a matrix and its transpose.
    auto a = [m](int i, int j) { return m[i * 4 + j]; };
    Inv4Parts p;
    p.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    p.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    p.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    p.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    p.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    p.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    p.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    p.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    p.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    p.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    p.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    p.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    // Laplace expansion by row pairs: each s is multiplied by the c minor over the two remaining
    // columns, as s[0] over columns 0 and 1 meets c[5] over 2 and 3. Scale(2, 4, 5) gives s[0] =
    // 8, c[5] = 5 and det = 40.
    p.det = p.s[0] * p.c[5] - p.s[1] * p.c[4] + p.s[2] * p.c[3] + p.s[3] * p.c[2] - p.s[4] * p.c[1] +
            p.s[5] * p.c[0];
    return p;
}
}  // namespace detail

inline float Matrix4x4::determinant() const {
    return detail::Inv4Compute(m).det;
}

inline Matrix4x4 Matrix4x4::inverse() const {
    detail::Inv4Parts p = detail::Inv4Compute(m);
    // The zero test is exact, so a nearly singular matrix is still inverted and may have very
    // large entries. The finite check covers overflow and NaN.
    if (p.det == 0.0f || !std::isfinite(p.det)) return zero();
    float id = 1.0f / p.det;
    auto a = [this](int i, int j) { return m[i * 4 + j]; };
    const float* s = p.s;
    const float* c = p.c;
    Matrix4x4 r;
    // Must use the same index order as the reader above and the one in Inv4Compute, or the result
    // comes out transposed.
    auto b = [&r](int i, int j) -> float& { return r.m[i * 4 + j]; };
    // Each entry is a cofactor built from the stored minors, divided by the determinant; j = 0 and
    // 1 use c, j = 2 and 3 use s. For Scale(2, 4, 5), b(0, 0) is 4 * 5 / 40 = 0.5.
    b(0, 0) = (a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]) * id;
    b(0, 1) = (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]) * id;
    b(0, 2) = (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]) * id;
    b(0, 3) = (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]) * id;
    b(1, 0) = (-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]) * id;
    b(1, 1) = (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]) * id;
    b(1, 2) = (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]) * id;
    b(1, 3) = (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]) * id;
    b(2, 0) = (a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]) * id;
    b(2, 1) = (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]) * id;
    b(2, 2) = (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]) * id;
    b(2, 3) = (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]) * id;
    b(3, 0) = (-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]) * id;
    b(3, 1) = (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]) * id;
    b(3, 2) = (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]) * id;
    b(3, 3) = (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]) * id;
    return r;
}

inline Vector3 Matrix4x4::lossyScale() const {
    Vector3 c0(m[0], m[1], m[2]), c1(m[4], m[5], m[6]), c2(m[8], m[9], m[10]);
    Vector3 s(c0.magnitude(), c1.magnitude(), c2.magnitude());
    // The triple product is the determinant of the 3x3 part. Its sign does not tell which axis was
    // flipped, so x carries it: Scale(1, -2, 1) comes back as (-1, 2, 1).
    if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f) s.x = -s.x;
    return s;
}

inline Quaternion Matrix4x4::rotation() const {
    Vector3 s = lossyScale();
    Vector3 c0(m[0], m[1], m[2]), c1(m[4], m[5], m[6]), c2(m[8], m[9], m[10]);
    // Dividing by the signed x scale removes the mirror along with the size. Scale(1, -2, 1)
    // leaves columns (-1, 0, 0), (0, -1, 0) and (0, 0, 1), a half turn about Z.
    if (s.x != 0.0f) c0 /= s.x;
    if (s.y != 0.0f) c1 /= s.y;
    if (s.z != 0.0f) c2 /= s.z;
    // A zero-length column has no direction to recover, so the rotation falls back to identity.
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return Quaternion::identity();
    return Quaternion::FromBasis(c0, c1, c2);
}

inline bool Matrix4x4::ValidTRS() const {
    // The comparison is exact, so even a rounding error in the bottom row makes the result false.
    if (m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f) return false;
    Vector3 c0(m[0], m[1], m[2]), c1(m[4], m[5], m[6]), c2(m[8], m[9], m[10]);
    float l0 = c0.magnitude(), l1 = c1.magnitude(), l2 = c2.magnitude();
    // Prevents division by zero below; it also means that a TRS with a zero scale on some axis
    // reports false.
    if (l0 == 0.0f || l1 == 0.0f || l2 == 0.0f) return false;
    const float tol = 1e-4f;
    // Dividing by the lengths turns each dot product into a cosine, so the tolerance does not
    // depend on scale. Handedness is not tested, so mirrored matrices pass.
    return std::fabs(Vector3::Dot(c0, c1) / (l0 * l1)) < tol &&
           std::fabs(Vector3::Dot(c0, c2) / (l0 * l2)) < tol &&
           std::fabs(Vector3::Dot(c1, c2) / (l1 * l2)) < tol;
}

}  // namespace engine
