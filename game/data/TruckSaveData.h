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
    std::string truckSpecsId;
    std::string uniqueId;
    bool isLoaded = false;
    bool isOwned = false;
    bool isDetailsRevealed = false;
    std::string plate;
    int yearModel = 0;
    int shopPrice = 0;
    int salePrice = 0;
    int bodyRepairPrice = 0;
    int mechanicsRepairPrice = 0;
    int usedVehicleDevalPercent = 0;
    float devalPercentXKm = 0;
    float devalPercentXYear = 0;
    int usedVehicleDeval = 0;
    float devalXKm = 0;
    float devealXYear = 0;
    int plusXEngineRenewed = 0;
    bool shouldSpawnFromHome = false;
    std::shared_ptr<MapPositionSave> mapPosition = std::make_shared<MapPositionSave>();
    std::shared_ptr<BodySaveData> bodyData;
    std::shared_ptr<OCSaveData> oCData;
    std::shared_ptr<BrakeSaveData> brakeData;
    std::shared_ptr<ChasisSaveData> chasisData;
    std::shared_ptr<EngineSaveData> engineData;
    std::shared_ptr<BatterySaveData> batteryData;
    std::shared_ptr<GearboxSaveData> gearboxData;
    std::shared_ptr<TruckLightsSaveData> lightsData;
    std::shared_ptr<DifferentialSaveData> differentialData;
    std::shared_ptr<ClutchSaveData> clutchData;
    std::shared_ptr<StereoSaveData> stereoData;
    std::shared_ptr<CameraSaveData> cameraData = std::make_shared<CameraSaveData>();

    HV_FIELDS(truckSpecsId, uniqueId, isLoaded, isOwned, isDetailsRevealed, plate, yearModel, shopPrice,
              salePrice, bodyRepairPrice, mechanicsRepairPrice, usedVehicleDevalPercent, devalPercentXKm,
              devalPercentXYear, usedVehicleDeval, devalXKm, devealXYear, plusXEngineRenewed,
              shouldSpawnFromHome, mapPosition, bodyData, oCData, brakeData, chasisData, engineData,
              batteryData, gearboxData, lightsData, differentialData, clutchData, stereoData, cameraData)

    TruckSpecs* GetSpecs() const;
    std::shared_ptr<MapPositionSave> GetCurrentMapPosition() const { return mapPosition; }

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
