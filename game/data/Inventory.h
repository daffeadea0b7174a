#pragma once

#include <memory>
#include <vector>

#include "engine/data/JsonRecord.h"
#include "game/data/PartSaveData.h"
#include "game/data/SaveRecordJson.h"
#include "game/data/WheelSaveData.h"

namespace game {

class EngineSpecs;
class BattSpecs;
class GearBoxSpecs;
class DifferentialSpecs;
class TyreSpecs;
class RimSpecs;

// Spare parts the player owns but has not fitted. Records are told apart by identity: two tyres
// of one model are two entries.
struct Inventory {
    std::vector<std::shared_ptr<EngineSaveData>> engines;              // spare engines
    std::vector<std::shared_ptr<BatterySaveData>> batteries;           // spare batteries
    std::vector<std::shared_ptr<GearboxSaveData>> gearboxes;           // spare gearboxes
    std::vector<std::shared_ptr<DifferentialSaveData>> differentials;  // spare final drives
    std::vector<std::shared_ptr<TyreSaveData>> tyres;                  // spare tyres
    std::vector<std::shared_ptr<RimSaveData>> rims;                    // spare rims

    HV_FIELDS(engines, batteries, gearboxes, differentials, tyres, rims)

    // A new record of the model (all else at its defaults), appended and returned.
    std::shared_ptr<EngineSaveData> AddEngine(const EngineSpecs& specs);
    std::shared_ptr<BatterySaveData> AddBattery(const BattSpecs& specs);
    std::shared_ptr<GearboxSaveData> AddGearbox(const GearBoxSpecs& specs);
    std::shared_ptr<DifferentialSaveData> AddDifferential(const DifferentialSpecs& specs);
    std::shared_ptr<TyreSaveData> AddTyre(const TyreSpecs& specs);
    std::shared_ptr<RimSaveData> AddRim(const RimSpecs& specs);

    // Appends the given record and returns it.
    std::shared_ptr<EngineSaveData> AddEngine(std::shared_ptr<EngineSaveData> saveData);
    std::shared_ptr<BatterySaveData> AddBattery(std::shared_ptr<BatterySaveData> saveData);
    std::shared_ptr<GearboxSaveData> AddGearbox(std::shared_ptr<GearboxSaveData> saveData);
    std::shared_ptr<DifferentialSaveData> AddDifferential(std::shared_ptr<DifferentialSaveData> saveData);
    std::shared_ptr<TyreSaveData> AddTyre(std::shared_ptr<TyreSaveData> saveData);
    std::shared_ptr<RimSaveData> AddRim(std::shared_ptr<RimSaveData> saveData);

    // Removes the first occurrence of the very record; nothing when it is not there.
    void RemoveEngine(const EngineSaveData* saveData);
    void RemoveBattery(const BatterySaveData* saveData);
    void RemoveGearbox(const GearboxSaveData* saveData);
    void RemoveDifferential(const DifferentialSaveData* saveData);
    void RemoveTyre(const TyreSaveData* saveData);
    void RemoveRim(const RimSaveData* saveData);

    // The live profile's inventory, which every fitting and removal of a part uses; null before a
    // profile exists.
    static Inventory* Live();

    // Takes the record out of the live spare parts (when it is there) and puts it in the slot; what
    // the slot held is dropped.
    template <class Record>
    static void FitFromLive(std::shared_ptr<Record>& slot, std::shared_ptr<Record> record,
                            void (Inventory::*remove)(const Record*)) {
        if (Inventory* inventory = Live()) (inventory->*remove)(record.get());
        slot = std::move(record);
    }

    // Moves a fitted record that names a model to the live spare parts and empties the slot; false,
    // with nothing moved, otherwise (without a live profile there is nowhere to keep the part).
    template <class Record>
    static bool MoveToLive(std::shared_ptr<Record>& slot,
                           std::shared_ptr<Record> (Inventory::*add)(std::shared_ptr<Record>)) {
        Inventory* inventory = Live();
        if (!inventory || !slot || slot->specsId.empty()) return false;
        (inventory->*add)(slot);
        slot.reset();
        return true;
    }
};

}  // namespace game
