#include "game/data/AdPlacementType.h"

namespace game {

const char* AdPlacementName(AdPlacementType placement) {
    switch (placement) {
        case AdPlacementType::Bonus_DiscountFuel:
            return "Bonus_DiscountFuel";
        case AdPlacementType::Bonus_DiscountRepairShop:
            return "Bonus_DiscountRepairShop";
        case AdPlacementType::Bonus_DiscountToll:
            return "Bonus_DiscountToll";
        case AdPlacementType::Bonus_DiscountTow:
            return "Bonus_DiscountTow";
        case AdPlacementType::Bonus_DiscountTruckStore:
            return "Bonus_DiscountTruckStore";
        case AdPlacementType::Bonus_ExtraPay:
            return "Bonus_ExtraPay";
        case AdPlacementType::Bonus_ExtraTime:
            return "Bonus_ExtraTime";
        case AdPlacementType::Bonus_ExtraXP:
            return "Bonus_ExtraXP";
        case AdPlacementType::Coins_PremiumCoins:
            return "Coins_PremiumCoins";
        case AdPlacementType::Jobs_Refresh:
            return "Jobs_Refresh";
        case AdPlacementType::Repair_TruckBody:
            return "Repair_TruckBody";
        case AdPlacementType::Tow_BatteryCharge:
            return "Tow_BatteryCharge";
        case AdPlacementType::Tow_ToFuel:
            return "Tow_ToFuel";
        case AdPlacementType::Tow_ToRepair:
            return "Tow_ToRepair";
        case AdPlacementType::Tow_ToTire:
            return "Tow_ToTire";
        case AdPlacementType::TruckStore_Refresh:
            return "TruckStore_Refresh";
        case AdPlacementType::Drive:
            return "Drive";
    }
    return "Unknown";
}

}  // namespace game
