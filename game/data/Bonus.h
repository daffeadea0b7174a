#pragma once

#include "engine/data/JsonRecord.h"

namespace game {

// One-shot rewards of the bonus panel: each discount is used up by the next purchase of its kind,
// the job boosts by the end of the job.
struct Bonus {
    bool discountFuel = false;
    bool discountPeaje = false;
    bool discountTaller = false;
    bool discountTow = false;
    bool discountShopVehicles = false;
    bool boostJobPayment = false;
    bool boostJobXP = false;
    bool boostJobTime = false;

    HV_FIELDS(discountFuel, discountPeaje, discountTaller, discountTow, discountShopVehicles, boostJobPayment,
              boostJobXP, boostJobTime)
};

}  // namespace game
