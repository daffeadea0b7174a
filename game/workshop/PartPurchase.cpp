#include "game/workshop/PartPurchase.h"

#include "game/core/PlayerManager.h"
#include "game/data/Bonus.h"
#include "game/data/DifferentialSpecs.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/PartSaveData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TruckSaveData.h"
#include "game/truck/Vehicle.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

constexpr float kFullOil = 100.0f;  // %

template <class Record>
std::shared_ptr<Record> NewOilPartRecord(const std::string& specsId) {
    auto record = std::make_shared<Record>();
    record->specsId = specsId;
    // A part out of its box comes filled, as the generator fills a new truck's.
    record->oilLevel = kFullOil;
    return record;
}

}  // namespace

std::shared_ptr<GearboxSaveData> PartPurchase::NewGearboxRecord(const std::string& specsId) {
    return NewOilPartRecord<GearboxSaveData>(specsId);
}

std::shared_ptr<DifferentialSaveData> PartPurchase::NewDifferentialRecord(const std::string& specsId) {
    return NewOilPartRecord<DifferentialSaveData>(specsId);
}

int PartPurchase::FinalPrice(float multiplier, float base, bool discountHeld, int bonusPercent) {
    const float full = multiplier * base;
    const float off = discountHeld ? full * static_cast<float>(bonusPercent) / 100.0f : 0.0f;
    return static_cast<int>(full - off);
}

bool PartPurchase::CanPay(int finalPrice) {
    const PlayerManager* players = PlayerManager::Instance();
    const PlayerProfile* profile = players ? players->profile.get() : nullptr;
    return profile && finalPrice >= 0 && profile->money >= finalPrice;
}

void PartPurchase::PayAndKeep(int finalPrice) {
    PlayerManager* players = PlayerManager::Instance();
    if (players && players->profile) {
        if (players->profile->bonus) players->profile->bonus->discountTaller = false;
        players->SpendMoney(finalPrice, false);
    }
    if (LevelManager* level = LevelManager::Existing()) level->UpdateProfileTruckAndTrailerData();
    if (players) players->SaveProfile();
}

bool PartPurchase::BuyGearbox(Vehicle& truck, const GearBoxSpecs& specs, int finalPrice) {
    if (!CanPay(finalPrice) || !truck.saveData) return false;
    truck.gearBox.Repair();
    truck.gearBox.RepairOil();
    truck.saveData->gearboxData = NewGearboxRecord(specs.name());
    truck.FitGearbox(&specs);
    PayAndKeep(finalPrice);
    return true;
}

bool PartPurchase::BuyDifferential(Vehicle& truck, const DifferentialSpecs& specs, int finalPrice) {
    if (!CanPay(finalPrice) || !truck.saveData) return false;
    truck.differential.Repair();
    truck.differential.RepairOil();
    truck.saveData->differentialData = NewDifferentialRecord(specs.name());
    truck.FitDifferential(&specs);
    PayAndKeep(finalPrice);
    return true;
}

}  // namespace game
