#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// Small meshes that would only cost shadow-map time: none of them casts a shadow.
class DisableCastShadows : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::MeshRenderer>> mr;

    void Start() override {
        mr.clear();
        for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(false)) {
            mr.emplace_back(r);
            r->SetShadowCastingMode(engine::ShadowCastingMode::Off);
        }
    }
};

}  // namespace game
