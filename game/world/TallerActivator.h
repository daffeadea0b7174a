#pragma once

#include <map>

#include "engine/core/Core.h"

namespace game {

// Rides on a workshop's service zone and says in the log when a vehicle drives into or out of its
// trigger. It changes nothing; the log shows when a rig was at a workshop when a service is reported.
// A rig touches the trigger with many colliders: it is logged once, as its first one comes in and its
// last one leaves.
class TallerActivator : public engine::Behaviour {
  public:
    static constexpr const char* kEnterLine = "You enter Taller";
    static constexpr const char* kExitLine = "You exit Taller";

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The vehicle a collider belongs to (a truck or trailer, or a rig's front bumper), else null.
    static const engine::GameObject* VehicleOf(const engine::Collider& other);

  private:
    std::map<const engine::GameObject*, int> inside_;  // colliders of each vehicle in the trigger
};

}  // namespace game
