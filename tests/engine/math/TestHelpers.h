/*
 * Comparison macros for the math tests: vectors component by component, rotations by quaternion
 * dot product.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// The local copies evaluate a and b once each, and the loop makes the macro a single statement.
#define EXPECT_VEC3_NEAR(a, b, tol)             \
    do {                                        \
        ::engine::Vector3 va_ = (a), vb_ = (b); \
        EXPECT_NEAR(va_.x, vb_.x, tol) << "x";  \
        EXPECT_NEAR(va_.y, vb_.y, tol) << "y";  \
        EXPECT_NEAR(va_.z, vb_.z, tol) << "z";  \
    } while (0)

// Same rotation (q and -q both accepted).
#define EXPECT_SAME_ROTATION(a, b) EXPECT_GT(std::fabs(::engine::Quaternion::Dot((a), (b))), 1.0f - 1e-5f)
