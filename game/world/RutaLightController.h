#pragma once

#include "engine/core/Core.h"
#include "game/core/StandIn.h"

namespace game {

class Axle;

// Minimal form until the road lighting is built: the lighting group of a road piece, switched to
// leave out or take in the player's truck while the truck drives over it.
class RutaLightController : public engine::Behaviour {
  public:
    bool affectsPlayer = false;
    void SetLayerForIgnorePlayer() {
        LogNotBuilt();
        affectsPlayer = false;
    }
    void SetLayerForAffectPlayer() {
        LogNotBuilt();
        affectsPlayer = true;
    }

    // A truck's first axle rolled onto the map piece of `ground`: when that piece's lighting is
    // another than the one the axle was in, the one before leaves the truck out and the new one
    // takes it in (the axle keeps both).
    static void TakeInTruck(Axle& axle, engine::Collider& ground);

  private:
    static void LogNotBuilt() {
        StandIn::NotBuiltYet("RutaLightController", "the road lights light nothing");
    }
};

}  // namespace game
