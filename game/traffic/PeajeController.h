#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"

namespace game {

// A toll booth across one lane: any vehicle in its volume lifts the arm, which comes down again once
// the last one has left. The player's truck is charged once per pass, with the toll discount when
// it is active; a company truck pays nothing and leaves the discount for the player's own truck.
class PeajeController : public engine::Behaviour {
  public:
    static constexpr float kArmSpeed = 130.0f;  // degrees per second
    static constexpr float kArmUp = 90.0f;      // degrees of roll, up

    // What a pass cost the player: the HUD's message.
    struct TollCharge {
        int amount = 0;             // whole money units taken
        bool discounted = false;    // the toll discount was used
        bool companyTruck = false;  // a lent truck: the company pays, nothing taken
    };
    static inline engine::Event<const TollCharge&> onTollCharged;

    engine::Ref<engine::Transform> barrera;  // the arm, rolled about its local forward
    engine::Vector3 barreraAngles;           // degrees, the arm's local Euler angles at the start
    int peajeCost = 0;                       // whole money units, the current pass's toll
    std::vector<engine::Ref<engine::Collider>> objects;  // vehicle colliders inside
    bool readyToCollect = true;
    bool shouldBeOpen = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

    // The arm's roll, degrees (0 down, 90 up).
    float ArmRoll() const { return roll_; }
    bool armMoving() const { return moving_; }
    // Colliders that count: the bodies of the player's rig and of traffic vehicles.
    static bool IsVehicleBody(const engine::Collider& c);
    static bool IsPlayerTruck(const engine::Collider& c);

  private:
    void Collect();
    void StartArm();
    engine::Routine ControlarBarrera();

    float roll_ = 0;
    bool moving_ = false;
};

}  // namespace game
