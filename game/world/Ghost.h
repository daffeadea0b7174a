#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// A translucent figure that drifts beside the road only between midnight and six in the rain,
// faces the camera and fades out as the camera comes close.
class Ghost : public engine::Behaviour {
  public:
    static constexpr float kFadeDistance = 15.0f;  // m for a full alpha step
    static constexpr float kDriftSpeed = 0.8f;     // m per second
    static constexpr float kDriftRange = 100.0f;   // m

    engine::Ref<engine::Transform> cam;
    std::shared_ptr<engine::Material> mat;
    engine::Ref<engine::MeshRenderer> mr;
    float alpha = 0.0f;

    // Whether apparitions walk at this hour and rain.
    static bool IsHauntingTime(float hour, float rainAmount) {
        return hour > 0.0f && hour < 6.0f && rainAmount > 0.0f;
    }
    static float AlphaAt(float distance) { return distance / kFadeDistance - 0.2f; }
    static float DriftAt(float seconds);

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace game
