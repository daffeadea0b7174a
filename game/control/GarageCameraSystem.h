#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"

namespace game {

// The garage's camera: glides between focus points (the truck, a wheel, the store) and turns to look
// at what it focuses on, never below the floor or above 3 m.
class GarageCameraSystem : public engine::Behaviour {
  public:
    static constexpr float kMaxHeight = 3.0f;  // m

    engine::Ref<engine::Transform> cameraContainer;
    engine::Ref<engine::Transform> cameraTarget;
    engine::Ref<engine::Transform> cameraStartPoint;
    engine::Ref<engine::Transform> truckPosition;
    engine::Ref<engine::Transform> storePosition;
    float posSpeed = 2.0f;  // 1/s
    float rotSpeed = 3.0f;  // 1/s
    engine::Vector3 lookAtPos;

    void FocusTruck();
    void FocusWheel(engine::Transform* wheel);
    void FocusEngine(engine::Transform*) {}
    void FocusStore();

    void Awake() override { FocusTruck(); }
    void Update() override;
};

// Stretches the menu's shadow distance as its camera moves away from the shown vehicle.
class CameraMenuShadowCorrect : public engine::Behaviour {
  public:
    float maxShadowDistance = 60.0f;  // m
    float minShadowDistance = 20.0f;  // m, what the menu needs
    float maxDistance = 25.0f;        // m of camera from the origin
    float minDistance = 3.0f;         // m
    float distanceToCenter = 0.0f;    // m
    float shadowDistance = 0.0f;      // m

    void FixedUpdate() override;
};

}  // namespace game
