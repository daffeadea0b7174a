#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/IAVehicle.h"

namespace game {

// The semi-trailer of an AI truck, on its joint: its wheels roll and brake with the truck, its lamps
// copy the truck's, it carries one of its loads (or none) each time the truck is placed, and its
// hits count as the truck's.
class IATrailer : public engine::Behaviour {
  public:
    engine::Ref<IAVehicle> iAVehicle;  // the truck that tows it
    engine::Ref<engine::Rigidbody> rb;
    std::vector<AxleTraffic> axles;
    engine::Ref<engine::GameObject> brakeGO, turnRightGO, turnLeftGO;
    std::vector<engine::Ref<engine::GameObject>> loads;  // load models, at most one shown
    float auxPower = 400;     // N·m per wheel at full motor input on a climb
    float brakePower = 3000;  // N·m at full brake input
    engine::Vector3 initLocalPosition;  // m, where it stands behind the truck in the template

    bool hasCrashed = false;             // hit something since the truck was last placed
    engine::Ref<IAVehicle> crashedTo;    // the traffic vehicle it last hit
    bool isVisible = false;              // a camera sees its body
    bool areWheelsOnAir = false;         // no wheel touches the ground

    void Init(IAVehicle* iav);
    // A fresh start with the truck's placing: crash marks cleared, a new load.
    void Restart();
    // Three times in four one of the loads, chosen evenly; otherwise the deck stays empty.
    void SetRandomLoad();
    void CheckWheelsOnAir();

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
