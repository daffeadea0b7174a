/*
 * Turns a part record's saved asset name into its specs at each call, and lets engine, gearbox and
 * differential records pass shared ownership of themselves to a truck.
 */
#include "game/data/PartSaveData.h"

#include "game/data/ResourcesManager.h"
#include "game/data/TruckSaveData.h"

namespace game {

EngineSpecs* EngineSaveData::GetSpecs() const {
    return ResourcesManager::GetEngine(specsId);
}
GearBoxSpecs* GearboxSaveData::GetSpecs() const {
    return ResourcesManager::GetGearbox(specsId);
}
DifferentialSpecs* DifferentialSaveData::GetSpecs() const {
    return ResourcesManager::GetDifferential(specsId);
}
BattSpecs* BatterySaveData::GetSpecs() const {
    return ResourcesManager::GetBattery(specsId);
}

// Records made with make_shared (all of the game's) can hand themselves to the truck.
void EngineSaveData::AssignToTruck(TruckSaveData& truck) {
    // For a record no shared_ptr owns, lock() gives null and nothing is assigned, whereas
    // shared_from_this would throw.
    if (auto self = weak_from_this().lock()) truck.AssignEngine(std::move(self));
}
void GearboxSaveData::AssignToTruck(TruckSaveData& truck) {
    if (auto self = weak_from_this().lock()) truck.AssignGearbox(std::move(self));
}
void DifferentialSaveData::AssignToTruck(TruckSaveData& truck) {
    if (auto self = weak_from_this().lock()) truck.AssignDifferential(std::move(self));
}

}  // namespace game
