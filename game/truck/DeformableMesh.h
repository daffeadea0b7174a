#pragma once

#include "engine/core/Core.h"

namespace game {

// Which piece of the truck a deformable mesh is.
enum class DeformablePart {
    Cabin,
    Chasis,
    Capot,
    FrontBumper,
    Aleron,
    Sunshield,
    AirIntake,
    Engine,
    Radiador,
    Polea,
    EngineFan,
    PolyV
};

// Minimal form until crash deformation is built: a crash-deformable piece of the truck and how
// deformed it is.
class DeformableMesh : public engine::Behaviour {
  public:
    DeformablePart preset = DeformablePart::Cabin;
    float meshDeformation = 0.0f;  // percent

    // The pieces of the engine bay belong to the engine model, not to the body.
    bool IsEngineBayPiece() const {
        return preset == DeformablePart::Engine || preset == DeformablePart::Radiador ||
               preset == DeformablePart::Polea || preset == DeformablePart::EngineFan ||
               preset == DeformablePart::PolyV;
    }
};

}  // namespace game
