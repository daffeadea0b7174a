#pragma once

#include <memory>

#include "engine/math/AnimationCurve.h"
#include "game/world/DayAsset.h"

namespace game {

// The level's day content, made in code: the four weather days and the day cycle's own curves.
// Street lights are off (0) by day and full (1) from a little after sunset to a little before
// sunrise, so the dusk and dawn events fire once each evening and morning.
class DayProfiles {
  public:
    static std::shared_ptr<DayAsset> Sunny();
    static std::shared_ptr<DayAsset> Cloudy();
    static std::shared_ptr<DayAsset> Rainy();
    static std::shared_ptr<DayAsset> Stormy();

    static engine::AnimationCurve RealLightsIntensity();
    static engine::AnimationCurve RealFrontTruckLightsIntensity();
    static engine::AnimationCurve ShadowsIntensity();
    static engine::AnimationCurve TemperatureByHour();  // °C over the day position
    // Lightning flash shapes over the flash's life 0..1.
    static engine::AnimationCurve LightningCurve(int shape);
    static constexpr int kLightningShapes = 3;

    // Piecewise linear through (time, value) points.
    static engine::AnimationCurve Linear(std::initializer_list<std::pair<float, float>> points);
};

}  // namespace game
