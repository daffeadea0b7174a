#pragma once

#include <string>

#include "engine/math/AnimationCurve.h"
#include "game/data/CurveJson.h"
#include "game/data/GameDataAsset.h"

namespace game {

// A clutch: its transmitted torque by pedal travel and by rpm.
class ClutchSpecs : public GameDataAsset {
  public:
    std::string clutchName;  // display text
    // Torque coupling 0..1 over pedal release 0..1 (0 pressed, 1 released).
    engine::AnimationCurve curveTorque;
    // Speed coupling 0..1 over pedal release 0..1.
    engine::AnimationCurve curveRPM;

    HV_FIELDS(clutchName, curveTorque, curveRPM)
};

}  // namespace game
