#pragma once

#include "engine/core/Core.h"

namespace game {

// Minimal form until the road lighting is built: the lighting group of a road piece, switched to
// leave out or take in the player's truck while the truck drives over it.
class RutaLightController : public engine::Behaviour {
  public:
    bool affectsPlayer = false;
    void SetLayerForIgnorePlayer() { affectsPlayer = false; }
    void SetLayerForAffectPlayer() { affectsPlayer = true; }
};

}  // namespace game
