#pragma once

// JSON forms of the keyed curves and colour gradients held by the data assets:
//   curve:    {"keys": [{"time": 800, "value": 0.9, "inTangent": 0, "outTangent": 0}, ...]}
//   gradient: {"mode": 0, "colorKeys": [{"color": {"r","g","b","a"}, "time": 0}],
//              "alphaKeys": [{"alpha": 1, "time": 0}]}
// Keys out of time order are sorted (with a warning naming the field), so a curve never evaluates
// wrongly because of how a file was typed.

#include "engine/data/JsonRecord.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"

HV_EXTERNAL_FIELDS(engine::Keyframe, time, value, inTangent, outTangent)
HV_EXTERNAL_FIELDS(engine::GradientColorKey, color, time)
HV_EXTERNAL_FIELDS(engine::GradientAlphaKey, alpha, time)

namespace engine {

template <>
struct JsonAdapter<AnimationCurve> {
    static void Write(Json& out, const AnimationCurve& curve);
    static bool Read(const Json& in, AnimationCurve& curve, ReadContext& context);
};

template <>
struct JsonAdapter<Gradient> {
    static void Write(Json& out, const Gradient& gradient);
    static bool Read(const Json& in, Gradient& gradient, ReadContext& context);
};

}  // namespace engine
