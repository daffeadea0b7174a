/*
 * Checks a mesh's indices and vertices, stopping at the first failure; a mesh with neither
 * vertices nor indices passes.
 */
#include "engine/physics/PhysicsMesh.h"

#include "engine/physics/internal/BulletConvert.h"

namespace engine {

bool PhysicsMesh::IsValid() const {
    if (indices.size() % 3 != 0) return false;
    for (uint32_t i : indices) {
        if (i >= vertices.size()) return false;
    }
    for (const Vector3& v : vertices) {
        if (!physics_detail::IsFinite(v)) return false;
    }
    return true;
}

}  // namespace engine
