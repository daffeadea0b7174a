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
    DataRef<AxleSpecs> axleSpecs;
    DataRef<TyreSpecs> tyreR;
    DataRef<TyreSpecs> tyreL;
    DataRef<RimSpecs> rimR;
    DataRef<RimSpecs> rimL;
    engine::AnimationCurve axleHeightCurve;  // ride height by the suspension setting

    HV_FIELDS(axleSpecs, tyreR, tyreL, rimR, rimL, axleHeightCurve)

    void AssignTyreR(TyreSpecs* tyre) { tyreR = tyre; }
    void AssignTyreL(TyreSpecs* tyre) { tyreL = tyre; }
    void AssignRimR(RimSpecs* rim) { rimR = rim; }
    void AssignRimL(RimSpecs* rim) { rimL = rim; }
};

}  // namespace game
