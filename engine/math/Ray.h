#pragma once
// Ray: origin + normalised direction.
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    // Kept unit length by the constructor and SetDirection; assign directly only unit vectors.
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(direction_.normalized()) {}

    void SetDirection(const Vector3& d) { direction = d.normalized(); }
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Ray2D {
    Vector2 origin;
    Vector2 direction = Vector2::right();

    constexpr Ray2D() = default;
    Ray2D(const Vector2& origin_, const Vector2& direction_)
        : origin(origin_), direction(direction_.normalized()) {}
    constexpr Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
