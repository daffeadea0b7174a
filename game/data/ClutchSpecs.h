#pragma once

#include <string>

#include "engine/math/AnimationCurve.h"
#include "game/data/CurveJson.h"
#include "game/data/GameDataAsset.h"

namespace game {

// A clutch: its transmitted torque by pedal travel and by rpm.
class ClutchSpecs : public GameDataAsset {
  public:
    std::string clutchName;
    engine::AnimationCurve curveTorque;
    engine::AnimationCurve curveRPM;

    HV_FIELDS(clutchName, curveTorque, curveRPM)
};

}  // namespace game
