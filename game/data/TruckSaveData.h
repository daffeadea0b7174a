#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JsonRecord.h"
#include "game/data/BodySaveData.h"
#include "game/data/CabSaveData.h"
#include "game/data/LightsSaveData.h"
#include "game/data/MapPositionSave.h"
#include "game/data/PartSaveData.h"
#include "game/data/SaveRecordJson.h"
#include "game/data/WheelSaveData.h"

namespace game {

class TruckSpecs;

// A truck the player owns, is offered or is lent, between drives. An empty truckSpecsId means no
// truck. Part records stay null until something fills them.
struct TruckSaveData {
    std::string truckSpecsId;          // asset name of the truck model
    std::string uniqueId;              // identity of this truck (a hash in hex)
    bool isLoaded = false;             // true: the truck itself carries the job's cargo
    bool isOwned = false;              // true: the player's; false when lent or at the dealer
    bool isDetailsRevealed = false;    // true: the dealer's inspection has been made
    std::string plate;                 // licence-plate text
    int yearModel = 0;                 // calendar year of the model
    int shopPrice = 0;                 // whole money units at the dealer
    int salePrice = 0;                 // whole money units the player gets selling it; 0 until valued
    int bodyRepairPrice = 0;           // whole money units to repair the body
    int mechanicsRepairPrice = 0;      // whole money units of the mechanical repairs
    int usedVehicleDevalPercent = 0;   // % of defaultPrice off a used truck
    float devalPercentXKm = 0;         // % of defaultPrice off for its kilometres
    float devalPercentXYear = 0;       // % of defaultPrice off for its age
    int usedVehicleDeval = 0;          // whole money units; nothing sets it
    float devalXKm = 0;                // whole money units; nothing sets it
    float devealXYear = 0;             // whole money units; nothing sets it
    int plusXEngineRenewed = 0;        // whole money units added to its value for a renewed engine
    bool shouldSpawnFromHome = false;  // true: the next drive starts at the map's truck home
    // Last saved pose in map coordinates.
    std::shared_ptr<MapPositionSave> mapPosition = std::make_shared<MapPositionSave>();
    std::shared_ptr<BodySaveData> bodyData;                  // body damage, crashes, tint and skins
    std::shared_ptr<OCSaveData> oCData;                      // trip computer
    std::shared_ptr<BrakeSaveData> brakeData;                // brakes
    std::shared_ptr<ChasisSaveData> chasisData;              // fuel and axles
    std::shared_ptr<EngineSaveData> engineData;              // engine
    std::shared_ptr<BatterySaveData> batteryData;            // battery
    std::shared_ptr<GearboxSaveData> gearboxData;            // gearbox
    std::shared_ptr<TruckLightsSaveData> lightsData;         // lamp colours
    std::shared_ptr<DifferentialSaveData> differentialData;  // final drive
    std::shared_ptr<ClutchSaveData> clutchData;              // clutch
    std::shared_ptr<StereoSaveData> stereoData;              // cab stereo
    // Cockpit camera and mirrors.
    std::shared_ptr<CameraSaveData> cameraData = std::make_shared<CameraSaveData>();

    HV_FIELDS(truckSpecsId, uniqueId, isLoaded, isOwned, isDetailsRevealed, plate, yearModel, shopPrice,
              salePrice, bodyRepairPrice, mechanicsRepairPrice, usedVehicleDevalPercent, devalPercentXKm,
              devalPercentXYear, usedVehicleDeval, devalXKm, devealXYear, plusXEngineRenewed,
              shouldSpawnFromHome, mapPosition, bodyData, oCData, brakeData, chasisData, engineData,
              batteryData, gearboxData, lightsData, differentialData, clutchData, stereoData, cameraData)

    TruckSpecs* GetSpecs() const;

    // Take the record out of the spare parts (when there) and fit it; the fitted one is dropped.
    void AssignEngine(std::shared_ptr<EngineSaveData> saveData);
    void AssignBattery(std::shared_ptr<BatterySaveData> saveData);
    void AssignGearbox(std::shared_ptr<GearboxSaveData> saveData);
    void AssignDifferential(std::shared_ptr<DifferentialSaveData> saveData);
    // Move a fitted part with a spec id to the spare parts and empty the slot.
    void RemoveEngine();
    void RemoveBattery();
    void RemoveGearbox();
    void RemoveDifferential();

    void AssignAxles(std::vector<std::shared_ptr<AxleSaveData>> axles);
    // 0 or 1 for the side it came off (right, left), -1 when no axle carries it.
    int RemoveTyre(const TyreSaveData* tyre);
    int RemoveRim(const RimSaveData* rim);
    void ReplaceTyre(const std::shared_ptr<TyreSaveData>& target, std::shared_ptr<TyreSaveData> to);
    void ReplaceRim(const std::shared_ptr<RimSaveData>& target, std::shared_ptr<RimSaveData> to);
    std::optional<IndexAlignment> GetAxleIndexAndAlignment(const TyreSaveData* tyre) const;
    std::optional<IndexAlignment> GetAxleIndexAndAlignment(const RimSaveData* rim) const;

    // The axle list the tyre operations walk (empty without a chassis record).
    const std::vector<std::shared_ptr<AxleSaveData>>& axles() const;
};

}  // namespace game
