#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "game/world/WaypointGame.h"

namespace game {

class IAVehicle;

// What the last probe run met: the vehicles heading the way of the probe's vehicle and those
// coming the other way.
struct InformeCarrito {
    static inline std::vector<engine::Ref<engine::Transform>> vehiculosEnMiDireccion;
    static inline std::vector<engine::Ref<engine::Transform>> vehiculosEnDireccionContraria;
    static void Reset();
};

// A developer's probe carried by a traffic vehicle: sent, it leaves its vehicle and races ahead
// along the lanes for a second, sorting the vehicles it passes through into the two lists of
// `InformeCarrito`; then it comes home and goes again every 4 s. Nothing in the game depends on it.
class IACarrito : public engine::Behaviour {
  public:
    static constexpr float kRunSeconds = 1.0f;       // s a run lasts
    static constexpr float kRepeatSeconds = 4.0f;    // s from one run's start to the next
    static constexpr float kSpeed = 150.0f;          // m/s along straight lanes
    static constexpr float kCurveTurnRate = 80.0f;   // degrees/s round a curve's centre
    static constexpr const char* kVehicleTag = "vehicle";

    engine::Ref<engine::Transform> myVehicle;  // the traffic vehicle's root
    engine::Ref<WaypointGame> curWaypoint;
    int dirHelper = 1;  // +1 round a centre on the right, -1 on the left
    std::vector<engine::Ref<engine::Transform>> colisiones;  // roots met in this run
    bool sending = false;

    // Gives `vehicle` a probe: a small trigger box at its nose.
    static IACarrito* Attach(IAVehicle& vehicle);

    void Awake() override;
    void Send();
    void Finish();
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // A vehicle root met while sending; the trigger's callback and the tests come here.
    void Meet(engine::Transform* root);

  private:
    void AimRoundCurve();
    WaypointGame* StraightOn() const;
};

}  // namespace game
