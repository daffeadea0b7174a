#pragma once

#include "engine/math/AnimationCurve.h"
#include "game/data/AxleSpecs.h"
#include "game/data/CurveJson.h"
#include "game/data/DataRef.h"
#include "game/data/RimSpecs.h"
#include "game/data/TyreSpecs.h"

namespace game {

// One stock axle of a truck or trailer model with its tyres and rims.
struct FullAxle {
    DataRef<AxleSpecs> axleSpecs;  // asset name of the axle's suspension
    DataRef<TyreSpecs> tyreR;      // asset name of the right tyre
    DataRef<TyreSpecs> tyreL;      // asset name of the left tyre
    DataRef<RimSpecs> rimR;        // asset name of the right rim
    DataRef<RimSpecs> rimL;        // asset name of the left rim
    // Axle object's local height in m over the suspension setting `axleHeight` (0..1).
    engine::AnimationCurve axleHeightCurve;

    HV_FIELDS(axleSpecs, tyreR, tyreL, rimR, rimL, axleHeightCurve)

    void AssignTyreR(TyreSpecs* tyre) { tyreR = tyre; }
    void AssignTyreL(TyreSpecs* tyre) { tyreL = tyre; }
    void AssignRimR(RimSpecs* rim) { rimR = rim; }
    void AssignRimL(RimSpecs* rim) { rimL = rim; }
};

}  // namespace game
