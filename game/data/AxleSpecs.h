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
    std::string Name;                                    // display text
    int ratedLoad = 0;                                   // kg the axle is built to carry; its brakes are sized for it
    float wheelDampingRate = 0;                          // N·m·s/rad
    float suspensionDistance = 0;                        // m of travel
    float forceAppPointDistance = 0;                     // m above the contact where the tyre pushes the body
    engine::Vector3 center;                              // m, wheel collider centre in its object's space
    int spring = 0;                                      // N/m, unladen
    int damper = 0;                                      // N·s/m, unladen
    float targetPosition = 0.5f;                         // 0..1 of the travel (0 extended, 1 compressed)
    std::vector<DataRef<RimSpecs>> rimsForRandomShop;    // asset names of the rims a random shop offers
    std::vector<DataRef<TyreSpecs>> tyresForRandomShop;  // asset names of the tyres a random shop offers
    WheelType type = WheelType::Single;                  // single or twin wheels
    int springLoaded = 0;                                // N/m while a trailer rests on the truck
    int damperLoaded = 0;                                // N·s/m while a trailer rests on the truck

    HV_FIELDS(Name, ratedLoad, wheelDampingRate, suspensionDistance, forceAppPointDistance, center, spring, damper,
              targetPosition, rimsForRandomShop, tyresForRandomShop, type, springLoaded, damperLoaded)
};

}  // namespace game
