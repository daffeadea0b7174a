/*
 * Turns figures from a part's specification into whole bar segments, each rating passing its own
 * end values to Share.
 */
#include "game/workshop/PartRatings.h"

#include <algorithm>

namespace game {

int PartRatings::Share(float value, float from, float to) {
    // The ends must differ. Reversed ends work because both signs flip: 10 W gives (10 - 30) / (0
    // - 30) = 0.67, so 6 segments.
    const float share = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return static_cast<int>(static_cast<float>(kMax) * share);
}

int PartRatings::OilViscosity(int viscositySAE) {
    return Share(static_cast<float>(viscositySAE), 20.0f, 60.0f);
}

int PartRatings::OilDuration(int usefulLifeKm) {
    return Share(static_cast<float>(usefulLifeKm), 5000.0f, 30000.0f);
}

int PartRatings::OilProtection(int viscosityW) {
    return Share(static_cast<float>(viscosityW), 30.0f, 0.0f);
}

int PartRatings::BatteryDuration(int startsUsefulLife) {
    return Share(static_cast<float>(startsUsefulLife), 100.0f, 1000.0f);
}

}  // namespace game
