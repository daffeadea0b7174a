#pragma once

#include <cmath>

namespace game {

// The workshop's price rules shared by the truck's parts. A discount is the workshop bonus
// (`menuRepairBonus` percent) while the profile's `discountTaller` is set.
struct PartPrices {
    // `price` × `percent` / 100 in whole numbers.
    static int Percentage(int price, int percent) { return price * percent / 100; }

    // Repair of what a part has lost: its missing health's share of `partPrice`, less the discount;
    // 0 for a part at full health.
    static float Repair(float health, float partPrice, bool discount, int bonusPercent) {
        if (health >= 100.0f) return 0.0f;
        const float base = (100.0f - health) * partPrice / 100.0f;
        const float off = discount ? base * static_cast<float>(bonusPercent) / 100.0f : 0.0f;
        return std::trunc(base - off);
    }

    // A service at a fixed price, less the discount in whole numbers.
    static float Service(int price, bool discount, int bonusPercent) {
        return static_cast<float>(price - (discount ? Percentage(price, bonusPercent) : 0));
    }
};

}  // namespace game
