#pragma once

#include "game/core/Singleton.h"

namespace game {

class Vehicle;

// A developer's tool placed in a scene: the number keys damage the level's truck part by part, in
// development builds only (never in a player's game).
class VehiclaDamageSimulator : public Singleton<VehiclaDamageSimulator> {
  public:
    bool active = false;

    void Update() override;
    // The keys' actions, usable from a developer console too; `percentage` as each part takes it.
    static void DamageEngineParts(Vehicle& truck, float percentage);
    static void SetEngineFluidsLevels(Vehicle& truck, float percentage);
    // Acts on the keys that went down this frame, in the order 1..9, 0.
    static void ApplyKeys(Vehicle& truck);
};

}  // namespace game
