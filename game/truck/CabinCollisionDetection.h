#pragma once

#include "engine/core/Core.h"

namespace game {

class Vehicle;

// On a cab that moves on its own body: hands every contact of the cab to its truck's crash handler,
// so a hit on the cab dents and damages the truck as a hit on the truck's own body does.
class CabinCollisionDetection : public engine::Behaviour {
  public:
    engine::Ref<Vehicle> vehicle;  // found among the parents at start; none on a loose cab

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
