#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// Triangles for mesh colliders, independent of any renderer: vertex positions in the object's local
// space and three indices per triangle.
struct PhysicsMesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Every index in range, a whole number of triangles, every vertex finite.
    bool IsValid() const;
};

}  // namespace engine
