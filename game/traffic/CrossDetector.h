#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"

namespace game {

class CrossManager;
class IAVehicle;

// A volume on one approach of a crossing that keeps the traffic vehicles inside it and, when it
// watches turns, those of them showing a turn signal. The player's truck is not counted.
class CrossDetector : public engine::Behaviour {
  public:
    static constexpr float kTurnCheckInterval = 0.2f;  // s

    bool iAWillTurn = false;
    engine::Ref<CrossManager> crossManager;
    bool shouldCheckTurns = false;
    bool shouldDebug = false;
    std::vector<engine::Ref<engine::Collider>> vehicles;
    std::vector<engine::Ref<engine::Collider>> vehiclesWillTurn;
    bool checkForGiro = false;

    void Init(CrossManager* cM) { crossManager = cM; }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnEnable() override;
    void OnDisable() override;
    // A vehicle went back to the pool: every trace of it goes.
    void OnIACarRespawn(int carId);

    // The traffic vehicle a collider belongs to, or none.
    static IAVehicle* VehicleOf(const engine::Collider* c);

  private:
    engine::Routine CheckForGiro();
    void Recheck();
    engine::EventHandle respawn_;
};

}  // namespace game
