#pragma once

#include "engine/core/Core.h"

namespace game {

class Vehicle;

// Minimal form until the trip computer is built: it counts its truck's one-second steps and says
// once that it shows nothing.
class OnboardComputer : public engine::Behaviour {
  public:
    int slowSteps = 0;

    void Awake() override;
    void OnDestroy() override;
    void ProcessSlow();

  private:
    engine::Ref<Vehicle> vehicle_;
    engine::EventHandle slowStep_;
};

}  // namespace game
