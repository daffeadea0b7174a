#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine::physics_detail {

// The process-wide settings behind the Physics facade.
struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    uint32_t layerCollisions[32];  // bit j of entry i: layers i and j collide

    PhysicsSettings() { ResetMatrix(); }
    void ResetMatrix() {
        for (auto& row : layerCollisions) row = 0xFFFFFFFFu;
    }
    uint32_t CollidesWith(int layer) const { return layer >= 0 && layer < 32 ? layerCollisions[layer] : 0u; }
    bool LayersCollide(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && (layerCollisions[a] & (1u << b)) != 0;
    }
};

PhysicsSettings& Settings();

}  // namespace engine::physics_detail
