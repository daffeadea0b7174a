#pragma once

#include "engine/data/JsonRecord.h"

namespace game {

// One-shot rewards of the bonus panel: each discount is used up by the next purchase of its kind,
// the job boosts by the end of the job.
struct Bonus {
    bool discountFuel = false;          // true: the next refuel is discounted
    bool discountPeaje = false;         // true: the next toll is discounted
    bool discountTaller = false;        // true: the next workshop service is discounted
    bool discountTow = false;           // true: the next tow or road service is discounted
    bool discountShopVehicles = false;  // true: the next vehicle bought is discounted
    bool boostJobPayment = false;       // true: the current job pays more
    bool boostJobXP = false;            // true: the current job awards more experience
    bool boostJobTime = false;          // true: the current job has more time

    HV_FIELDS(discountFuel, discountPeaje, discountTaller, discountTow, discountShopVehicles, boostJobPayment,
              boostJobXP, boostJobTime)
};

}  // namespace game
