#pragma once

namespace game {

// The use of an advertisement, as the game names it to the ad service (the value's name is the
// placement name).
enum class AdPlacementType {
    Bonus_DiscountFuel = 0,
    Bonus_DiscountRepairShop = 1,
    Bonus_DiscountToll = 2,
    Bonus_DiscountTow = 3,
    Bonus_DiscountTruckStore = 4,
    Bonus_ExtraPay = 5,
    Bonus_ExtraTime = 6,
    Bonus_ExtraXP = 7,
    Coins_PremiumCoins = 8,
    Jobs_Refresh = 9,
    Repair_TruckBody = 10,
    Tow_BatteryCharge = 11,
    Tow_ToFuel = 12,
    Tow_ToRepair = 13,
    Tow_ToTire = 14,
    TruckStore_Refresh = 15,
    Drive = 16,
};

// The outcome of one ad shown: a reward is granted only on Completed.
enum class AdResult { Completed = 0, Skipped = 1, Failed = 2 };

// The placement's name as the ad service gets it.
const char* AdPlacementName(AdPlacementType placement);

}  // namespace game
