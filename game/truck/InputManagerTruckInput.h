#pragma once

#include "engine/core/Object.h"
#include "game/truck/TruckInputSource.h"

namespace game {

class InputManager;
class Vehicle;

// The level's input channels as the truck reads them. Until the driving HUD exists it also turns
// the truck's one-shot switches into their actions: park brake, differential lock, engine brake,
// lift axle, and cruise control after the switch is held for more than a second.
class InputManagerTruckInput : public TruckInputSource {
  public:
    explicit InputManagerTruckInput(Vehicle& vehicle);

    void Read(DriverInputs& inputs) override;

  private:
    void ApplySwitches(const InputManager& channels);

    engine::Ref<Vehicle> vehicle_;
    float cruiseHeld_ = 0.0f;
};

}  // namespace game
