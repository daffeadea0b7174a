#pragma once

#include <limits>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Projector.h"
#include "game/world/AxleIA.h"

namespace game {

class DayCycle;
class ScenographyTrailer;

// A parked truck of the scenery. Far from the camera it costs nothing (kinematic, wheels off);
// within 30 m it becomes a simulated body on its wheels. Its blob shadow shows only near the camera,
// by day and with shadows on. The player's first hit on it (or its trailer) is a crash of the job.
class ScenographyVehicle : public engine::Behaviour {
  public:
    static constexpr float kSlowCheckSeconds = 2.0f;
    static constexpr float kPhysicsRepeatSeconds = 0.03f;
    static constexpr float kRearBrakeTorque = 10.0f;     // N·m
    static constexpr float kTrailerBrakeTorque = 20.0f;  // N·m

    // The player hit a scenery vehicle for the first time: true when it cost the job's safe-driving
    // bonus. The HUD shows the crash message.
    static inline engine::Event<bool> onPlayerCrash;

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<DayCycle> dayCycle;
    engine::Ref<engine::Projector> shadow;
    engine::Ref<engine::Transform> mainCam;
    engine::Ref<ScenographyTrailer> trailer;
    std::vector<AxleIA> axles;
    float distToMainCam = std::numeric_limits<float>::max();  // m², squared distance to the camera
    bool isVisible = false;
    int shadowMode = 0;  // the graphics setting; 0 is shadows off
    bool isUpdatingPhysics = false;
    int minDistanceToStartPhysics = 30;  // m
    int minDistanceToShowShadows = 50;   // m
    bool wasCrashedByPlayer = false;

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override { isVisible = false; }
    void OnCollisionEnter(const engine::Collision& collision) override;

    void CustomUpdateSlow();
    void UpdateShadows();
    void StartUpdatePhysics();
    void StopUpdatePhysics();
    void UpdateWheels();
    // A hit by whatever `other` belongs to; the trailer passes its own hits here.
    void OnHit(engine::Collider& other);

  private:
    bool Near() const;
};

}  // namespace game
