#pragma once

#include "engine/math/Vector3.h"

namespace game {

// A line through `point` along `direction`; `parameter` is a length along it.
struct Line {
    float parameter = 0;        // length along `direction`, in its lengths (m for a unit direction)
    engine::Vector3 point;      // m, world space
    engine::Vector3 direction;  // world space; not necessarily unit length

    Line() = default;
    Line(const engine::Vector3& p, const engine::Vector3& dir, float param)
        : parameter(param), point(p), direction(dir) {}
};

}  // namespace game
