#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "game/data/WeatherType.h"

namespace game {

class RainStreaks;

// What the sky shows beyond the day cycle's colours: stars on clear nights, heavier cloud in the
// rain, the lightning bolt and its flash over the scene, and no sun shadows while the sun is down.
// It also tells the truck's lamps on a wet day.
class SkyLooks : public engine::Behaviour {
  public:
    static constexpr float kFlashIntensity = 1.6f;  // of the flash light at a full flash
    static constexpr float kBoltDistance = 110.0f;  // m from the camera

    engine::Ref<engine::Light> flashLight;
    engine::Ref<engine::LineRenderer> bolt;
    engine::Ref<RainStreaks> rain;
    float starAmount = 0.0f;  // 0..1 how many stars show

    // The level's sky and rain, under one object.
    static SkyLooks* CreateForLevel();

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    void ShapeBolt();
    void OnDaySet(WeatherType type);

    engine::EventHandle onLightning_, onDaySet_;
    engine::LightShadows sunShadows_ = engine::LightShadows::Hard;
    bool sunShadowsKnown_ = false;
};

}  // namespace game
