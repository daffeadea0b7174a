#pragma once

#include "engine/core/Core.h"
#include "engine/render/ReflectionProbe.h"

namespace game {

// The level's reflection probe: it renders again and again, often with reflections on in the
// graphics settings and seldom without, and rides under the truck's centre of mass once the level
// is ready to play.
class ReflectionProbeLevel : public engine::Behaviour {
  public:
    bool hasMovedToCoM = false;
    engine::Ref<engine::ReflectionProbe> rp;
    float refreshRateNormal = 1.0f;  // s between renders with reflections on
    float refreshRateLow = 5.0f;     // s between renders without

    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine Refresh();
    void MoveUnderTruck();
    engine::EventHandle ready_;
};

// The menu's probe: the same refresh, restarted whenever the graphics settings change.
class ReflectionProbeMenu : public engine::Behaviour {
  public:
    engine::Ref<engine::ReflectionProbe> rp;
    float refreshRateNormal = 1.0f;  // s
    float refreshRateLow = 5.0f;     // s

    void Start() override;
    void OnDestroy() override;
    void Restart();

  private:
    engine::Routine Refresh();
    engine::EventHandle changed_;
};

}  // namespace game
