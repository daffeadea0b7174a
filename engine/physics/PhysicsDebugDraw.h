#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// Lines a renderer can show: colliders and wheel contacts drawn after each physics step, and query
// rays as they are cast. Collects nothing while disabled.
class PhysicsDebugDraw {
  public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
    };

    static bool enabled();
    static void SetEnabled(bool enabled);
    // What to draw after each step.
    static bool drawColliders();
    static void SetDrawColliders(bool draw);
    static bool drawWheels();
    static void SetDrawWheels(bool draw);
    static bool drawQueries();
    static void SetDrawQueries(bool draw);

    // The lines of the last step and the queries since.
    static const std::vector<Line>& lines();
    static void Clear();
    static void AddLine(const Vector3& from, const Vector3& to, const Color& color);
};

}  // namespace engine
