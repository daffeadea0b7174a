#pragma once

#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"

namespace engine {
class Material;
}

namespace game {

// One day's look and weather timing, for one weather type. Every curve and gradient runs over the
// day position 0..1 (0 and 1 midnight, 0.5 noon).
struct DayAsset {
    engine::Gradient sunColorOverDay;
    engine::AnimationCurve sunIntensityOverDay;  // sun light intensity
    engine::Gradient ambientColorOverDay;
    engine::AnimationCurve ambientIntensityOverDay;  // kept with the profile; nothing reads it
    engine::Gradient fogColorOverDay;
    engine::Gradient dustColorOverDay;
    engine::Gradient waterVaporColorOverDay;
    engine::Gradient tyreSmokeColorOverDay;
    std::shared_ptr<engine::Material> skybox;  // "_Exposure", "_Tint", "_Rotation"
    engine::Gradient skyColorOverDay;          // the sky's tint
    // The sky dome's own colours over the day: overhead and at the horizon.
    engine::Gradient skyTopColorOverDay;
    engine::Gradient skyHorizonColorOverDay;
    float cloudAmount = 0.3f;  // share of the sky under cloud, 0..1

    bool canRain = false;
    int nextRainMinTime = 0;  // s, delay before a rain
    int nextRainMaxTime = 0;  // s
    int rainMinDuration = 0;  // ticks of the rain routine (one a second)
    int rainMaxDuration = 0;  // ticks
    bool canThunder = false;
    int nextThunderstormMinDuration = 0;  // s, delay before the first thunderstorm
    int nextThunderstormMaxDuration = 0;  // s
    int thunderstormMinDuration = 0;      // storm length counter
    int thunderstormMaxDuration = 0;
    int nextLightingMinTime = 0;  // s between lightning flashes
    int nextLightingMaxTime = 0;  // s
    float tempMultiplier = 1.0f;  // factor on the temperature curve
};

}  // namespace game
