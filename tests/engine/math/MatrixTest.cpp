/*
 * Pins down the matrix conventions the engine relies on: column-major storage, column vectors,
 * scale before rotation before translation, and OpenGL clip space. Matrices are built by the
 * static factories and then checked by reading elements or by pushing points and directions
 * through them. Expected values are worked out by hand or rebuilt from the vector and quaternion
 * types.
 */
#include "TestHelpers.h"
#include "engine/math/Matrix4x4.h"

using namespace engine;

TEST(Matrix4x4, LayoutIsColumnMajor) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_TRUE(t.GetColumn(3) == Vector4(1, 2, 3, 1));
    // A row crosses all four columns, so row 0 ends with the x translation.
    EXPECT_TRUE(t.GetRow(0) == Vector4(1, 0, 0, 1));
    Matrix4x4 m = Matrix4x4::identity();
    m.SetColumn(1, {5, 6, 7, 8});
    // The arguments are row, then column: this is the third entry of column 1.
    EXPECT_EQ(m(2, 1), 7.0f);
    EXPECT_TRUE(m.transpose().GetRow(1) == Vector4(5, 6, 7, 8));
}

TEST(Matrix4x4, TRSAppliesScaleThenRotationThenTranslation) {
    Vector3 p(1, 2, 3), s(2, 3, 4);
    Quaternion r = Quaternion::Euler(0, 90, 0);
    Matrix4x4 m = Matrix4x4::TRS(p, r, s);
    // forward scaled by 4 -> (0,0,4), rotated -> (4,0,0), translated -> (5,2,3).
    EXPECT_VEC3_NEAR(m.MultiplyPoint3x4(Vector3::forward()), Vector3(5, 2, 3), 1e-5f);
    EXPECT_VEC3_NEAR(m.MultiplyPoint(Vector3::forward()), Vector3(5, 2, 3), 1e-5f);
    // A direction takes no translation, so p is absent from the result.
    EXPECT_VEC3_NEAR(m.MultiplyVector(Vector3::forward()), Vector3(4, 0, 0), 1e-5f);
    Matrix4x4 composed = Matrix4x4::Translate(p) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s);
    EXPECT_TRUE(m == composed);
    Vector3 v(0.5f, -1, 2);
    // Here s times v is (1,-3,8), the turn makes it (8,-3,-1), and adding p gives (9,-1,2).
    EXPECT_VEC3_NEAR(m.MultiplyPoint3x4(v), p + r * Vector3::Scale(s, v), 1e-5f);
}

TEST(Matrix4x4, InverseAndDecomposition) {
    Vector3 p(-4, 0.5f, 9), s(2, 0.5f, 3);
    Quaternion r = Quaternion::Euler(20, -35, 80);
    Matrix4x4 m = Matrix4x4::TRS(p, r, s);
    Matrix4x4 inv = m.inverse();
    EXPECT_TRUE((m * inv).isIdentity());
    EXPECT_TRUE((inv * m).isIdentity());
    Vector3 v(3, -2, 7);
    EXPECT_VEC3_NEAR(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(v)), v, 1e-4f);
    EXPECT_VEC3_NEAR(m.lossyScale(), s, 1e-5f);
    EXPECT_SAME_ROTATION(m.rotation(), r);
    EXPECT_VEC3_NEAR(m.GetPosition(), p, 0.0f);
    EXPECT_TRUE(m.ValidTRS());
    // The determinant is the product of the scales, 2 * 0.5 * 3; rotation and translation do not
    // change it.
    EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);
    // Hand-computed inverse of a scale.
    EXPECT_TRUE(Matrix4x4::Scale({2, 4, 8}).inverse() == Matrix4x4::Scale({0.5f, 0.25f, 0.125f}));
    EXPECT_TRUE(Matrix4x4::Translate({1, 2, 3}).inverse() == Matrix4x4::Translate({-1, -2, -3}));
    // Singular -> zero.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse() == Matrix4x4::zero());
}

TEST(Matrix4x4, ProjectionsUseOpenGLClip) {
    Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 100.0f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-4f);
    // fov 90 => tan(45) = 1: a point at y = -z is on the top edge; x scaled by 1/aspect.
    EXPECT_VEC3_NEAR(p.MultiplyPoint({2, 1, -1}), Vector3(1, 1, -1), 1e-5f);
    // The -1 in the bottom row puts -z into w, which makes the divide in MultiplyPoint shrink
    // distant points.
    EXPECT_EQ(p(3, 2), -1.0f);
    Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10);
    EXPECT_VEC3_NEAR(o.MultiplyPoint({2, 1, -0.1f}), Vector3(1, 1, -1), 1e-5f);
    EXPECT_VEC3_NEAR(o.MultiplyPoint({-2, -1, -10}), Vector3(-1, -1, 1), 1e-5f);
}

TEST(Matrix4x4, LookAtPlacesObject) {
    Matrix4x4 m = Matrix4x4::LookAt({0, 0, 0}, {10, 0, 0}, Vector3::up());
    EXPECT_VEC3_NEAR(m.MultiplyVector(Vector3::forward()), Vector3::right(), 1e-5f);
    // The target lies straight along +z, so no turn is needed and only the translation remains.
    Matrix4x4 m2 = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10}, Vector3::up());
    EXPECT_TRUE(m2 == Matrix4x4::Translate({1, 2, 3}));
}
