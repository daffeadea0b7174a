/*
 * Prices a workshop service, takes the payment and does the work on the live truck. Price and Run
 * switch over the same part types, so a new type needs a case in both. PayAndRun charges the price
 * its caller hands in rather than asking Price again, and goes on to Run only once the payment
 * succeeds. Run finishes in KeepTruck, which stores the result.
 */
#include "game/workshop/RepairService.h"

#include "game/core/PlayerManager.h"
#include "game/data/GameOptions.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TruckSaveData.h"
#include "game/truck/Vehicle.h"
#include "game/truck/Wheel.h"
#include "game/workshop/WorkshopCharge.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

// Null when there is no player manager, profile or bonus. The profile keeps ownership, so the
// pointer is for immediate use.
const Bonus* HeldBonus() {
    const PlayerManager* players = PlayerManager::Instance();
    return players && players->profile ? players->profile->bonus.get() : nullptr;
}

}  // namespace

float RepairService::Price(const Vehicle& truck, TruckPartType type) {
    const Engine& e = truck.engine;
    switch (type) {
        case TruckPartType::AirFilter: return e.GetAirFilterPrice();
        case TruckPartType::Radiator: return e.GetRadiatorRepairPrice();
        case TruckPartType::Alternator: return e.GetAlternatorRepairPrice();
        case TruckPartType::CoolingFan: return e.GetCoolingFanPrice();
        case TruckPartType::WaterPump: return e.GetWaterPumpPrice();
        case TruckPartType::Carter: return e.GetCarterRepairPrice();
        case TruckPartType::Rings: return e.GetRingsPrice();
        case TruckPartType::ConnectingRods: return e.GetConnectingRodsPrice();
        case TruckPartType::AirCompressor: return e.GetAirCompressorRepairPrice();
        case TruckPartType::EngineLubricantLevel: return static_cast<float>(e.GetLubricantRefillPrice());
        case TruckPartType::EngineCoolantLevel: return static_cast<float>(e.GetRefrigerantRefillPrice());
        case TruckPartType::Tyre: {
            // The one price worked out here instead of being asked from a part of the truck. No
            // wheel enters into it, so the patch costs the same on whichever tyre is chosen.
            const GameOptions& o = ResourcesManager::OptionsOrDefaults();
            return WorkshopCharge::ServicePrice(o.priceParcheCubierta, HeldBonus(), o.menuRepairBonus);
        }
        case TruckPartType::BatteryChargeLevel: return truck.battery.GetChargePrice();
        case TruckPartType::Clutch: return truck.clutch.GetPrice();
        case TruckPartType::Gears: return truck.gearBox.GetRepairPrice();
        case TruckPartType::GearboxLubricant: return truck.gearBox.GetRepairOilPrice();
        case TruckPartType::Differential: return truck.differential.GetRepairPrice();
        case TruckPartType::DifferentialLubricant: return truck.differential.GetRepairOilPrice();
    }
    // Each enumerator returns above, so only a value outside the enum gets here. With no default
    // case, compilers can warn when a new enumerator is left out.
    return 0.0f;
}

void RepairService::Run(Vehicle& truck, TruckPartType type, Wheel* wheel) {
    Engine& e = truck.engine;
    switch (type) {
        case TruckPartType::AirFilter: e.RepairAirFilter(); break;
        case TruckPartType::Radiator: e.RepairRadiator(); break;
        case TruckPartType::Alternator: e.RepairAlternator(); break;
        case TruckPartType::CoolingFan: e.RepairCoolingFan(); break;
        case TruckPartType::WaterPump: e.RepairWaterPump(); break;
        case TruckPartType::Carter: e.RepairCarter(); break;
        case TruckPartType::Rings: e.RepairRings(); break;
        case TruckPartType::ConnectingRods: e.RepairConnectingRods(); break;
        case TruckPartType::AirCompressor: e.RepairAirCompressor(); break;
        case TruckPartType::EngineLubricantLevel: e.RefillLubricant(); break;
        case TruckPartType::EngineCoolantLevel: e.RefillRefrigerant(); break;
        case TruckPartType::Tyre:
            // The patch needs its wheel; with null this step is skipped and the truck is still
            // kept below.
            if (wheel) wheel->PatchTyre();
            break;
        case TruckPartType::BatteryChargeLevel: truck.battery.Recharge(); break;
        case TruckPartType::Clutch: truck.clutch.Repair(); break;
        case TruckPartType::Gears: truck.gearBox.Repair(); break;
        case TruckPartType::GearboxLubricant: truck.gearBox.RepairOil(); break;
        case TruckPartType::Differential: truck.differential.Repair(); break;
        case TruckPartType::DifferentialLubricant: truck.differential.RepairOil(); break;
    }
    // Comes after the switch so that the records receive the truck with the work already done.
    KeepTruck();
}

bool RepairService::PayAndRun(Vehicle& truck, TruckPartType type, float price, Wheel* wheel) {
    const LevelManager* level = LevelManager::Existing();
    // Counts as not owned when there is no level or no record of the current truck.
    const bool owned = level && level->currentVehicleData && level->currentVehicleData->isOwned;
    // Every listed price already honours a held discount.
    if (!WorkshopCharge::Pay(price, owned, true)) return false;
    Run(truck, type, wheel);
    return true;
}

void RepairService::KeepTruck() {
    // The order matters: the live truck is copied into its record first, so the profile saved next
    // already holds the new state. Either step is skipped when its manager is absent.
    if (LevelManager* level = LevelManager::Existing()) level->UpdateProfileTruckAndTrailerData();
    if (PlayerManager* players = PlayerManager::Instance()) players->SaveProfile();
}

}  // namespace game
