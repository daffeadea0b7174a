/*
 * Carries a workshop purchase from the money check to the saved profile. A purchase first makes
 * sure that the player can pay and that its targets exist, and only then changes anything. Parts
 * with a record of their own get a new one, which is put into the truck's or trailer's save data
 * and shared with the selector's points, while the live part is changed to match. PayAndKeep
 * closes every purchase: it takes the money, has the live vehicles copied into the records and
 * saves the profile, so it has to run after the live part is in its final state.
 */
#include "game/workshop/PartPurchase.h"

#include "engine/core/Log.h"
#include "game/core/PlayerManager.h"
#include "game/data/BattSpecs.h"
#include "game/data/Bonus.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/DifferentialSpecs.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/LubricantSpecs.h"
#include "game/data/PartSaveData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/RefrigerantSpecs.h"
#include "game/data/ResourcesManager.h"
#include "game/data/RimSpecs.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"
#include "game/data/TruckSpecs.h"
#include "game/data/TyreSpecs.h"
#include "game/data/WheelSaveData.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/truck/Wheel.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

// Also the level given to a new engine's oil and coolant.
constexpr float kFullOil = 100.0f;  // %

// Serves any record type that has specsId and oilLevel. Fields not set here keep the record type's
// defaults.
template <class Record>
std::shared_ptr<Record> NewOilPartRecord(const std::string& specsId) {
    auto record = std::make_shared<Record>();
    record->specsId = specsId;
    // A part out of its box comes filled, as the generator fills a new truck's.
    record->oilLevel = kFullOil;
    return record;
}

// The saved axle a wheel point stands for: the level truck's record or the job's trailer's.
AxleSaveData* RecordAxle(const PointPartSelector& point) {
    // Stays null when there is no profile, job, trailer or level truck record, and the purchase is
    // then refused. The pointer returned is not owned: the axle belongs to the record's list.
    const std::vector<std::shared_ptr<AxleSaveData>>* axles = nullptr;
    if (point.isTrailer) {
        const PlayerManager* players = PlayerManager::Instance();
        const PlayerProfile* profile = players ? players->profile.get() : nullptr;
        if (profile && profile->currentJob && profile->currentJob->trailer)
            axles = &profile->currentJob->trailer->axlesData;
    } else if (const LevelManager* level = LevelManager::Existing(); level && level->currentVehicleData) {
        axles = &level->currentVehicleData->axles();
    }
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. An index equal to the list's size is refused too.
    if (!axles || point.axleIndex < 0 || static_cast<size_t>(point.axleIndex) >= axles->size()) return nullptr;
    return (*axles)[static_cast<size_t>(point.axleIndex)].get();
}

// The truck's part points of `type` hold the record now fitted, so the next window reads it.
template <class Record>
void Repoint(Vehicle& truck, PointPartSelectorType type, std::shared_ptr<Record> PointPartSelector::*slot,
             const std::shared_ptr<Record>& record) {
    // The slot names the member that goes with the type, for example batterySaveData for Battery
    // points. The points hold shared pointers, so a point left out would keep the replaced record
    // alive and go on showing it.
    const VehiclePartSelector* selector = truck.GetComponent<VehiclePartSelector>();
    if (!selector) return;
    for (const auto& ref : selector->points)
        if (PointPartSelector* point = ref.get(); point && point->type == type) point->*slot = record;
}

}  // namespace

std::shared_ptr<GearboxSaveData> PartPurchase::NewGearboxRecord(const std::string& specsId) {
    return NewOilPartRecord<GearboxSaveData>(specsId);
}

std::shared_ptr<DifferentialSaveData> PartPurchase::NewDifferentialRecord(const std::string& specsId) {
    return NewOilPartRecord<DifferentialSaveData>(specsId);
}

// With multiplier 1.5, base 1001 and a held 10 percent bonus, full is 1501.5 and off is 150.15;
// the remaining 1351.35 becomes 1351. The cut to whole money comes once, at the end, so the
// discount is taken from the unrounded price.
int PartPurchase::FinalPrice(float multiplier, float base, bool discountHeld, int bonusPercent) {
    const float full = multiplier * base;
    const float off = discountHeld ? full * static_cast<float>(bonusPercent) / 100.0f : 0.0f;
    return static_cast<int>(full - off);
}

// A price of 10 per litre and a capacity of 35 give 10 x 35 x 0.8 = 280. The result is a base for
// FinalPrice, not yet the amount to pay.
float PartPurchase::FluidBase(int pricePerLitre, int capacity) {
    return static_cast<float>(pricePerLitre) * static_cast<float>(capacity) * 0.8f;
}

// A missing profile or a negative price refuses the purchase; a price of 0 passes with an empty
// purse. The two currencies are never mixed: premium coins do not make up for missing money.
bool PartPurchase::CanPay(int finalPrice, bool premium) {
    const PlayerManager* players = PlayerManager::Instance();
    const PlayerProfile* profile = players ? players->profile.get() : nullptr;
    if (!profile || finalPrice < 0) return false;
    return premium ? profile->moneyPremium >= static_cast<float>(finalPrice) : profile->money >= finalPrice;
}

// Callers must have passed CanPay with the same arguments, because the balance is not tested again
// here.
void PartPurchase::PayAndKeep(int finalPrice, bool premium) {
    PlayerManager* players = PlayerManager::Instance();
    if (players && players->profile) {
        if (premium) {
            // Premium coins are not a workshop price: the discount stays for the next one.
            players->SpendPremiumMoney(static_cast<float>(finalPrice), false);
        } else {
            // The price arrives finished, so this only marks the discount as used. It happens for
            // any money purchase, even one whose price was worked out without the discount.
            if (players->profile->bonus) players->profile->bonus->discountTaller = false;
            players->SpendMoney(finalPrice, false);
        }
    }
    // The copy comes before the save, so that the profile written out holds the new part as well
    // as the new balance.
    if (LevelManager* level = LevelManager::Existing()) level->UpdateProfileTruckAndTrailerData();
    if (players) players->SaveProfile();
}

std::shared_ptr<EngineSaveData> PartPurchase::BuyEngine(Vehicle& truck, const CompatibleEngines& engine,
                                                        int finalPrice) {
    // An entry of the list may lack its specs; like a missing truck record or too little money,
    // this answers null before anything is touched.
    const EngineSpecs* specs = engine.specs.get();
    if (!specs || !truck.saveData || !CanPay(finalPrice, false)) return nullptr;
    auto record = std::make_shared<EngineSaveData>();
    record->specsId = specs->name();
    // Stock oil and coolant may each be missing. The record then gets no id for that fluid and the
    // live engine is not given a new one, though the levels are still set to full.
    const LubricantSpecs* oil = specs->stockEngineLubricant.get();
    const RefrigerantSpecs* coolant = specs->stockRefrigerant.get();
    if (oil) record->lubricantId = oil->name();
    if (coolant) record->refrigerantId = coolant->name();
    record->lubricantLevel = kFullOil;
    record->refrigerantLevel = kFullOil;
    // What the record does not say (the limiter, the turbo-sound part, a bent bay) the live engine
    // keeps, and the copy into the records at the end carries it over.
    record->isLimiterRemoved = truck.engine.isLimiterRemoved;
    record->isEngineDeformed = truck.engine.isEngineDeformed;
    // Read from the old engine record, so this has to come before AssignEngine puts the new one in
    // its place.
    if (truck.saveData->engineData) record->isPenteInstalled = truck.saveData->engineData->isPenteInstalled;
    truck.PutEngine(specs, engine.spawnPoint);
    Engine& live = truck.engine;
    // Looked up by the same name the record was given, so the live engine and its record agree on
    // the fluid.
    if (oil) live.SetLubricant(ResourcesManager::GetLubricant(oil->name()));
    if (coolant) live.SetRefrigerant(ResourcesManager::GetRefrigerant(coolant->name()));
    // Repair and refill follow the engine change and the new fluids, so they act on the engine as
    // it will be driven. PayAndKeep then copies this state into the records.
    live.RepairAll(false);
    live.RestoreLubricantHealth();
    live.RefillLubricant();
    live.RefillRefrigerant();
    Repoint(truck, PointPartSelectorType::Engine, &PointPartSelector::engineSaveData, record);
    truck.saveData->AssignEngine(record);
    // Set after AssignEngine, so the spawn point of the chosen list entry is the one that stands.
    record->spawnPoint = engine.spawnPoint;
    PayAndKeep(finalPrice, false);
    return record;
}

// The live gearbox and its oil are repaired because PayAndKeep copies live state into the records:
// wear left from the old part would end up on the new record.
bool PartPurchase::BuyGearbox(Vehicle& truck, const GearBoxSpecs& specs, int finalPrice) {
    if (!CanPay(finalPrice, false) || !truck.saveData) return false;
    truck.gearBox.Repair();
    truck.gearBox.RepairOil();
    truck.saveData->gearboxData = NewGearboxRecord(specs.name());
    Repoint(truck, PointPartSelectorType::Gearbox, &PointPartSelector::gearboxSaveData, truck.saveData->gearboxData);
    truck.FitGearbox(&specs);
    PayAndKeep(finalPrice, false);
    return true;
}

// Follows the same steps as BuyGearbox. Repoint receives the very record stored in the truck's
// data, so the points and the data share one object instead of two equal ones.
bool PartPurchase::BuyDifferential(Vehicle& truck, const DifferentialSpecs& specs, int finalPrice) {
    if (!CanPay(finalPrice, false) || !truck.saveData) return false;
    truck.differential.Repair();
    truck.differential.RepairOil();
    truck.saveData->differentialData = NewDifferentialRecord(specs.name());
    Repoint(truck, PointPartSelectorType::Differential, &PointPartSelector::differentialSaveData,
            truck.saveData->differentialData);
    truck.FitDifferential(&specs);
    PayAndKeep(finalPrice, false);
    return true;
}

// The new specs are fitted first here, and Repair and Recharge then act on the battery with those
// specs in place.
bool PartPurchase::BuyBattery(Vehicle& truck, const BattSpecs& specs, int finalPrice) {
    if (!CanPay(finalPrice, false) || !truck.saveData) return false;
    auto record = std::make_shared<BatterySaveData>();
    record->specsId = specs.name();
    truck.saveData->batteryData = record;
    Repoint(truck, PointPartSelectorType::Battery, &PointPartSelector::batterySaveData, record);
    truck.FitBattery(&specs);
    truck.battery.Repair();
    truck.battery.Recharge();
    PayAndKeep(finalPrice, false);
    return true;
}

// No record is made for a fluid: the change is on the live engine alone and reaches the save
// through the copy in PayAndKeep. That is why saveData is not asked for.
bool PartPurchase::BuyLubricant(Vehicle& truck, const LubricantSpecs& specs, int finalPrice) {
    if (!CanPay(finalPrice, false)) return false;
    truck.engine.SetLubricant(&specs);
    truck.engine.RefillLubricant();
    truck.engine.RestoreLubricantHealth();
    PayAndKeep(finalPrice, false);
    return true;
}

// Works like BuyLubricant, without a health to restore.
bool PartPurchase::BuyRefrigerant(Vehicle& truck, const RefrigerantSpecs& specs, int finalPrice) {
    if (!CanPay(finalPrice, false)) return false;
    truck.engine.SetRefrigerant(&specs);
    truck.engine.RefillRefrigerant();
    PayAndKeep(finalPrice, false);
    return true;
}

// A low-profile tyre on a normal rim answers true, and so does the reverse. A missing wheel, or
// one without tyre specs, has nothing to drop and answers false.
bool PartPurchase::RimDropsTyre(const Wheel* wheel, const RimSpecs& rim) {
    return wheel && wheel->tyreSpecs && wheel->tyreSpecs->isLowProfile != rim.isLowProfile;
}

bool PartPurchase::BuyTyre(PointPartSelector& point, const TyreSpecs& specs, int finalPrice, bool premium) {
    // The live wheel and the saved axle are found by separate paths, and both must exist before
    // either is changed, or the wheel and its record would part ways.
    Wheel* wheel = point.LiveWheel();
    AxleSaveData* axle = RecordAxle(point);
    if (!wheel || !axle || !CanPay(finalPrice, premium)) return false;
    auto record = std::make_shared<TyreSaveData>();
    record->specsId = specs.name();
    record->status = WheelStatus::Normal;
    // The record is written with both pressure and volume from the start, so it is marked as
    // already migrated.
    record->hasMigredFromPressureToVolume = true;
    record->airPressure = Wheel::kNormalPressure;
    record->airVolume = Wheel::kFullAirVolume;
    // The new record takes the old one's slot on the same axle and side.
    (point.isLeftWheel ? axle->tyreL : axle->tyreR) = record;
    // The wheel keeps the address of the specs, not a copy, so they have to outlive its use of
    // them. This also gives a tyre back to a wheel that BuyRim left without one.
    wheel->tyreSpecs = &specs;
    wheel->ChangeTyre(&specs, Wheel::kFullAirVolume);
    point.tyreSaveData = record;
    // The same Wheel object carries on under the new tyre, so the distance, puncture and health of
    // the old one are reset by hand.
    wheel->kms = 0.0;
    wheel->PatchTyre();
    wheel->SetHealth(100.0f);
    PayAndKeep(finalPrice, premium);
    return true;
}

bool PartPurchase::BuyRim(PointPartSelector& point, const RimSpecs& specs, int finalPrice, bool premium) {
    Wheel* wheel = point.LiveWheel();
    AxleSaveData* axle = RecordAxle(point);
    if (!wheel || !axle || !CanPay(finalPrice, premium)) return false;
    auto record = std::make_shared<RimSaveData>();
    record->specsId = specs.name();
    (point.isLeftWheel ? axle->rimL : axle->rimR) = record;
    // Decided while the wheel still has its old tyre specs, which are cleared further down.
    const bool dropsTyre = RimDropsTyre(wheel, specs);
    wheel->rimSpecs = &specs;
    wheel->ChangeRim(&specs);
    if (dropsTyre) {
        // A tyre of the other profile does not seat on this rim: the wheel runs on the rim until a
        // matching tyre is bought. Its record stays and keeps the wheel's state.
        engine::Log::Infof("{}: La rueda {} del eje {} Cambio de perfil", point.isTrailer ? "TRAILER" : "TRUCK",
                           point.isLeftWheel ? "izquierda" : "derecha", point.axleIndex);
        const LevelManager* level = LevelManager::Existing();
        // The tyre is taken off by whichever owns the wheel: the trailer itself, or the truck's
        // chassis.
        if (point.isTrailer) {
            if (Trailer* trailer = level ? level->currentTrailer.get() : nullptr) trailer->SacarNeumatico(*wheel, false);
        } else if (Vehicle* truck = level ? level->currentVehicle.get() : nullptr) {
            truck->chasis.SacarNeumatico(*wheel, false);
        }
        // Cleared after SacarNeumatico has dealt with the tyre. From here RimDropsTyre answers
        // false for this wheel until a tyre is fitted again.
        wheel->tyreSpecs = nullptr;
    }
    point.rimSaveData = record;
    PayAndKeep(finalPrice, premium);
    return true;
}

}  // namespace game
