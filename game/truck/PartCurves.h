#pragma once

#include "engine/math/AnimationCurve.h"

namespace game {

// Curves that scale a part's rate or power (wear factors, power and consumption modifiers, drag and
// brake fade by temperature). An unshaped curve (no keys) leaves the value as it is instead of
// zeroing it, so a model authored without one still drives.
struct PartCurves {
    static float Factor(const engine::AnimationCurve& curve, float x) {
        return curve.length() == 0 ? 1.0f : curve.Evaluate(x);
    }
};

}  // namespace game
