#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}

namespace game {

class Trailer;
class Vehicle;

// Whether a kingpin entering the fifth wheel may couple.
enum class HookStatus { Ready = 0, NotReady = 1 };

// The truck's fifth-wheel trigger: a kingpin of the level's trailer entering it couples that trailer
// when the trigger is armed and the trailer is aligned. After an uncoupling it re-arms once the truck
// has moved 0.5 m or 25 s have passed.
class TriggerPlato : public engine::Behaviour {
  public:
    static constexpr float kRearmSeconds = 25.0f;
    static constexpr float kRearmDistance = 0.5f;  // m the truck moves
    // How far the kingpin may be from the trigger's centre, m (the trigger's own half size and a margin).
    static constexpr float kReach = 0.6f;

    engine::Ref<Vehicle> vehicle;
    HookStatus status = HookStatus::Ready;
    float timer = 0.0f;  // s left of the re-arm delay
    // A kingpin has entered the trigger at least once.
    bool isInPositionToHook = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Starts the re-arm delay.
    void DisconnectTimerStart();

    // The fifth-wheel trigger of a truck, or null.
    static TriggerPlato* Of(const Vehicle& truck);

  private:
    engine::Routine DisconnectTimer();
    engine::Coroutine rearm_;
};

}  // namespace game
