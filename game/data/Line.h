#pragma once

#include "engine/math/Vector3.h"

namespace game {

// A line through `point` along `direction`; `parameter` is a length along it.
struct Line {
    float parameter = 0;
    engine::Vector3 point;
    engine::Vector3 direction;

    Line() = default;
    Line(const engine::Vector3& p, const engine::Vector3& dir, float param)
        : parameter(param), point(p), direction(dir) {}
};

}  // namespace game
