#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DynamicMeshRenderer.h"

namespace game {

// The rain as the player sees it: thin streaks falling around the camera and small splashes where
// they meet the ground. Each drop's place and timing come from its index, so nothing is stored per
// drop and the streaks stay put in the world as the camera moves. The number of streaks follows the
// weather's rain strength and the rain setting.
class RainStreaks : public engine::DynamicMeshRenderer {
  public:
    static constexpr int kMaxStreaks = 600;
    static constexpr int kBaseStreaks = 260;       // drops in view in full rain at the lowest setting
    static constexpr int kStreaksPerParticle = 3;  // more drops per unit of the rain setting
    static constexpr float kRadius = 20.0f;        // m around the camera
    static constexpr float kFallHeight = 16.0f;    // m from where a drop appears to the ground
    static constexpr float kFallSpeed = 11.0f;     // m/s
    static constexpr float kSplashShare = 0.06f;   // of a drop's cycle spent splashing
    static constexpr float kClearRadius = 2.0f;    // m kept dry around the camera

    RainStreaks();

    float groundHeight = 0.0f;  // m, world
    int streakCount = 0;        // drops drawn in the last frame
    float wind = 0.8f;          // m/s of sideways drift

    void LateUpdate() override;
    engine::Bounds localBounds() const override;
    void PrepareForCamera(const engine::Camera& camera) override;

  private:
    float groundProbeTimer_ = 0.0f;
};

}  // namespace game
