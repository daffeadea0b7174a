#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/data/DataRef.h"
#include "game/data/GameDataAsset.h"
#include "game/data/RimSpecs.h"
#include "game/data/SpecEnums.h"
#include "game/data/TyreSpecs.h"

namespace game {

// Suspension and wheel set-up of one axle, applied to both of its wheel colliders. Springs in N/m,
// dampers in N·s/m, distances in metres.
class AxleSpecs : public GameDataAsset {
  public:
    std::string Name;
    float wheelDampingRate = 0;
    float suspensionDistance = 0;
    float forceAppPointDistance = 0;
    engine::Vector3 center;
    int spring = 0;
    int damper = 0;
    float targetPosition = 0.5f;
    std::vector<DataRef<RimSpecs>> rimsForRandomShop;
    std::vector<DataRef<TyreSpecs>> tyresForRandomShop;
    WheelType type = WheelType::Single;
    int springLoaded = 0;
    int damperLoaded = 0;

    HV_FIELDS(Name, wheelDampingRate, suspensionDistance, forceAppPointDistance, center, spring, damper,
              targetPosition, rimsForRandomShop, tyresForRandomShop, type, springLoaded, damperLoaded)
};

}  // namespace game
