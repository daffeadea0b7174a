#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"
#include "engine/render/LODGroup.h"

namespace game {

// A developer viewer of a wheel model's levels of detail: it turns the model and forces the level
// picked with the keys 1 to 4.
class ProbadorRuedaLOD : public engine::Behaviour {
  public:
    enum class LODLevel { LOD0 = 0, LOD1 = 1, LOD2 = 2, LODSpeed = 3 };

    engine::Vector3 rotationSpeed;  // degrees per second about the local axes
    LODLevel selectedLOD = LODLevel::LOD0;
    engine::Ref<engine::LODGroup> lodGroup;

    void Start() override;
    void Update() override;
    void SetLOD();
    // What the editor does when a value changes.
    void OnValidate();
};

}  // namespace game
