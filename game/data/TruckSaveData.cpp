/*
 * Changes the parts recorded for one truck and looks up where its tyres and rims sit. Each
 * drivetrain slot goes through Inventory, paired with the add or remove function of its own kind
 * of part, while the tyre and rim calls hand the list from axles() to AxleListParts. As axles()
 * yields an empty list without a chassis record, those calls need no null check of their own.
 */
#include "game/data/TruckSaveData.h"

#include "game/data/Inventory.h"
#include "game/data/ResourcesManager.h"

namespace game {

namespace {

// Has static storage so that axles() can return a reference to it; a local list would be gone by
// the time the caller reads it.
const AxleList kNoAxles;

}  // namespace

TruckSpecs* TruckSaveData::GetSpecs() const {
    return ResourcesManager::GetTruckSpec(truckSpecsId);
}

void TruckSaveData::AssignEngine(std::shared_ptr<EngineSaveData> saveData) {
    Inventory::FitFromLive(engineData, std::move(saveData), &Inventory::RemoveEngine);
}
void TruckSaveData::AssignBattery(std::shared_ptr<BatterySaveData> saveData) {
    Inventory::FitFromLive(batteryData, std::move(saveData), &Inventory::RemoveBattery);
}
void TruckSaveData::AssignGearbox(std::shared_ptr<GearboxSaveData> saveData) {
    Inventory::FitFromLive(gearboxData, std::move(saveData), &Inventory::RemoveGearbox);
}
void TruckSaveData::AssignDifferential(std::shared_ptr<DifferentialSaveData> saveData) {
    Inventory::FitFromLive(differentialData, std::move(saveData), &Inventory::RemoveDifferential);
}

void TruckSaveData::RemoveEngine() {
    Inventory::MoveToLive<EngineSaveData>(engineData, &Inventory::AddEngine);
}
void TruckSaveData::RemoveBattery() {
    Inventory::MoveToLive<BatterySaveData>(batteryData, &Inventory::AddBattery);
}
void TruckSaveData::RemoveGearbox() {
    Inventory::MoveToLive<GearboxSaveData>(gearboxData, &Inventory::AddGearbox);
}
void TruckSaveData::RemoveDifferential() {
    Inventory::MoveToLive<DifferentialSaveData>(differentialData, &Inventory::AddDifferential);
}

// A chassis record made here keeps its defaults for the other fields. The list is replaced whole
// and, unlike a drivetrain part, the old axles are not handed to Inventory.
void TruckSaveData::AssignAxles(std::vector<std::shared_ptr<AxleSaveData>> axles) {
    if (!chasisData) chasisData = std::make_shared<ChasisSaveData>();
    chasisData->axlesData = std::move(axles);
}

const std::vector<std::shared_ptr<AxleSaveData>>& TruckSaveData::axles() const {
    return chasisData ? chasisData->axlesData : kNoAxles;
}

int TruckSaveData::RemoveTyre(const TyreSaveData* tyre) {
    return AxleListParts::RemoveTyre(axles(), tyre);
}
int TruckSaveData::RemoveRim(const RimSaveData* rim) {
    return AxleListParts::RemoveRim(axles(), rim);
}

// The side reported by AxleListParts is dropped, so the caller is not told whether target was
// found.
void TruckSaveData::ReplaceTyre(const std::shared_ptr<TyreSaveData>& target,
                                std::shared_ptr<TyreSaveData> to) {
    AxleListParts::ReplaceTyre(axles(), target, std::move(to));
}
void TruckSaveData::ReplaceRim(const std::shared_ptr<RimSaveData>& target, std::shared_ptr<RimSaveData> to) {
    AxleListParts::ReplaceRim(axles(), target, std::move(to));
}

std::optional<IndexAlignment> TruckSaveData::GetAxleIndexAndAlignment(const TyreSaveData* tyre) const {
    return AxleListParts::Find(axles(), tyre);
}
std::optional<IndexAlignment> TruckSaveData::GetAxleIndexAndAlignment(const RimSaveData* rim) const {
    return AxleListParts::Find(axles(), rim);
}

}  // namespace game
