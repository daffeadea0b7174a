#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

namespace game {

class WeatherManager;

// The truck's roof sensor: a small box over its cab that counts the roofed zones it is in, so that
// overlapping roofs keep the truck dry until it leaves the last one. It asks the physics each step
// which roof volumes overlap it (roof zones and this box are both triggers, and triggers do not
// meet each other), when a roof is near.
class UnderRoofDetection : public engine::Behaviour {
  public:
    engine::Ref<WeatherManager> weatherManager;
    engine::Vector3 halfExtents{0.5f, 0.25f, 0.5f};  // m

    // Hangs the sensor on a truck, over its cab.
    static UnderRoofDetection* AddTo(engine::GameObject& truck);

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;
    int roofCount() const { return int(roofs_.size()); }

  private:
    WeatherManager* Weather();
    bool NearARoof() const;
    std::vector<engine::Ref<engine::Collider>> roofs_;
    std::vector<engine::Collider*> now_;  // the roofs of the last look, kept for its storage
};

}  // namespace game
