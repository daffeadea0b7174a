#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/IAVehicle.h"

namespace game {

// The semi-trailer of an AI truck, on its joint: its wheels roll and brake with the truck, its lamps
// copy the truck's, and its hits count as the truck's.
class IATrailer : public engine::Behaviour {
  public:
    engine::Ref<IAVehicle> owner;
    engine::Ref<engine::Rigidbody> rb;
    std::vector<AxleTraffic> axles;
    engine::Ref<engine::GameObject> brakeGO, turnRightGO, turnLeftGO;
    float auxPower = 400;     // N·m per wheel at full motor input on a climb
    float brakePower = 3000;  // N·m at full brake input
    engine::Vector3 initLocalPosition;  // m, where it stands behind the truck in the template

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
