/*
 * Keeps six lists of shared part records, one per kind, with three small templates doing the work
 * for the typed methods. A spec given to an Add method becomes a fresh record, while a record
 * given to one is listed as it is. Removal goes by address, so identical parts stay separate. The
 * header's FitFromLive and MoveToLive receive these methods as member pointers and reach the lists
 * through Live.
 */
#include "game/data/Inventory.h"

#include <algorithm>

#include "game/data/BattSpecs.h"
#include "game/data/DifferentialSpecs.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/LiveRecords.h"
#include "game/data/PlayerProfile.h"
#include "game/data/RimSpecs.h"
#include "game/data/TyreSpecs.h"

namespace game {

namespace {

// The list and the caller share one record, so later changes through the returned pointer show in
// the list.
template <class Record, class Specs>
std::shared_ptr<Record> AddNew(std::vector<std::shared_ptr<Record>>& list, const Specs& specs) {
    auto record = std::make_shared<Record>();
    // Only the spec's name is stored, so the record does not depend on the spec object's lifetime.
    record->specsId = specs.name();
    list.push_back(record);
    return record;
}

// Nothing is checked for duplicates: a record appended twice is listed twice, and one removal then
// leaves one entry.
template <class Record>
std::shared_ptr<Record> Append(std::vector<std::shared_ptr<Record>>& list, std::shared_ptr<Record> record) {
    list.push_back(record);
    return record;
}

// Erasing drops only the list's share, so a record someone else still holds lives on; FitFromLive
// relies on this, holding its own pointer while the entry goes. The remaining entries keep their
// order.
template <class Record>
void RemoveFirst(std::vector<std::shared_ptr<Record>>& list, const Record* record) {
    auto it = std::find_if(list.begin(), list.end(), [record](const auto& r) { return r.get() == record; });
    // Erasing at end() is undefined behaviour, so a record that was not found must stop here.
    if (it != list.end()) list.erase(it);
}

}  // namespace

std::shared_ptr<EngineSaveData> Inventory::AddEngine(const EngineSpecs& specs) {
    return AddNew(engines, specs);
}
std::shared_ptr<BatterySaveData> Inventory::AddBattery(const BattSpecs& specs) {
    return AddNew(batteries, specs);
}
std::shared_ptr<GearboxSaveData> Inventory::AddGearbox(const GearBoxSpecs& specs) {
    return AddNew(gearboxes, specs);
}
std::shared_ptr<DifferentialSaveData> Inventory::AddDifferential(const DifferentialSpecs& specs) {
    return AddNew(differentials, specs);
}
std::shared_ptr<TyreSaveData> Inventory::AddTyre(const TyreSpecs& specs) {
    return AddNew(tyres, specs);
}
std::shared_ptr<RimSaveData> Inventory::AddRim(const RimSpecs& specs) {
    return AddNew(rims, specs);
}

std::shared_ptr<EngineSaveData> Inventory::AddEngine(std::shared_ptr<EngineSaveData> saveData) {
    return Append(engines, std::move(saveData));
}
std::shared_ptr<BatterySaveData> Inventory::AddBattery(std::shared_ptr<BatterySaveData> saveData) {
    return Append(batteries, std::move(saveData));
}
std::shared_ptr<GearboxSaveData> Inventory::AddGearbox(std::shared_ptr<GearboxSaveData> saveData) {
    return Append(gearboxes, std::move(saveData));
}
std::shared_ptr<DifferentialSaveData> Inventory::AddDifferential(
    std::shared_ptr<DifferentialSaveData> saveData) {
    return Append(differentials, std::move(saveData));
}
std::shared_ptr<TyreSaveData> Inventory::AddTyre(std::shared_ptr<TyreSaveData> saveData) {
    return Append(tyres, std::move(saveData));
}
std::shared_ptr<RimSaveData> Inventory::AddRim(std::shared_ptr<RimSaveData> saveData) {
    return Append(rims, std::move(saveData));
}

void Inventory::RemoveEngine(const EngineSaveData* saveData) {
    RemoveFirst(engines, saveData);
}
void Inventory::RemoveBattery(const BatterySaveData* saveData) {
    RemoveFirst(batteries, saveData);
}
void Inventory::RemoveGearbox(const GearboxSaveData* saveData) {
    RemoveFirst(gearboxes, saveData);
}
void Inventory::RemoveDifferential(const DifferentialSaveData* saveData) {
    RemoveFirst(differentials, saveData);
}
void Inventory::RemoveTyre(const TyreSaveData* saveData) {
    RemoveFirst(tyres, saveData);
}
void Inventory::RemoveRim(const RimSaveData* saveData) {
    RemoveFirst(rims, saveData);
}

// The pointer is borrowed from the profile, so ask for it again at each use, as another profile
// may be adopted. It is also null when the profile holds no inventory.
Inventory* Inventory::Live() {
    PlayerProfile* profile = LiveRecords::profile();
    return profile ? profile->inventory.get() : nullptr;
}

}  // namespace game
