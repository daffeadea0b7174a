#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace game {

class PartMeshBuilder;

// Flower beds for the map-part templates: a kerbed bed of dark soil with rows of leafy plants in
// flower. Everything goes into one mesh of one surface (the colours are vertex colours), so all the
// beds of a part cost one draw call; the part shows them only near by.
class FlowerBedBuilder {
  public:
    // A rectangular bed of `sizeX` × `sizeZ` m standing on `centre`, turned `yaw` degrees about Y.
    // `seed` picks the plants' colours and places.
    static void Bed(PartMeshBuilder& mesh, const engine::Vector3& centre, float sizeX, float sizeZ, float yaw,
                    uint32_t seed);
    // A ring of beds around `centre` between `innerRadius` and `outerRadius` m.
    static void Ring(PartMeshBuilder& mesh, const engine::Vector3& centre, float innerRadius,
                     float outerRadius, uint32_t seed);
};

}  // namespace game
