#pragma once

#include "engine/core/Core.h"

namespace game {

class IAVehicle;
class IATrailer;

// Sits on a renderer of a traffic vehicle or its trailer and keeps their visibility flags with the
// cameras: the lamps, the culling and the crash handling read them instead of asking the renderer.
class VisibleToCam : public engine::Behaviour {
  public:
    engine::Ref<IAVehicle> vehicle;  // bound when no trailer is nearer
    engine::Ref<IATrailer> trailer;
    bool isVisible = false;

    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

  private:
    void Set(bool visible);
};

}  // namespace game
