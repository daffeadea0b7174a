#pragma once

// Save records of a truck's mechanical parts.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JsonRecord.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/data/CurveJson.h"
#include "game/data/SaveRecordJson.h"
#include "game/data/WheelSaveData.h"

namespace game {

class EngineSpecs;
class GearBoxSpecs;
class DifferentialSpecs;
class BattSpecs;
struct TruckSaveData;

struct EngineSaveData : std::enable_shared_from_this<EngineSaveData> {
    std::string specsId;
    std::string lubricantId;
    std::string refrigerantId;
    engine::Vector3 spawnPoint;
    float refrigerantLevel = 0;
    float lubricantLevel = 0;
    float lubricantHs = 0;
    float airFilterHs = 0;
    float ringsHs = 0;
    float bielasHs = 0;
    float radiatorHs = 0;
    float alternatorHs = 0;
    float waterPumpHs = 0;
    float carterHealth = 100;
    float engineFanHealth = 100;
    float airCompressorHs = 0;
    bool isEngineDeformed = false;
    bool isPenteInstalled = false;
    bool isLimiterRemoved = false;
    engine::Ref<engine::GameObject> currentSceneObject;

    HV_FIELDS(specsId, lubricantId, refrigerantId, spawnPoint, refrigerantLevel, lubricantLevel, lubricantHs,
              airFilterHs, ringsHs, bielasHs, radiatorHs, alternatorHs, waterPumpHs, carterHealth,
              engineFanHealth, airCompressorHs, isEngineDeformed, isPenteInstalled, isLimiterRemoved,
              currentSceneObject)

    EngineSpecs* GetSpecs() const;
    void AssignToTruck(TruckSaveData& truck);
};

// Gearbox and differential records have the same fields in the same order.
template <class Self>
struct OilPartSaveData : std::enable_shared_from_this<Self> {
    std::string specsId;
    float useHs = 0;
    float oilHs = 0;
    float oilLevel = 0;
    engine::Ref<engine::GameObject> currentSceneObject;

    HV_FIELDS(specsId, useHs, oilHs, oilLevel, currentSceneObject)
};

struct GearboxSaveData : OilPartSaveData<GearboxSaveData> {
    GearBoxSpecs* GetSpecs() const;
    void AssignToTruck(TruckSaveData& truck);
};

struct DifferentialSaveData : OilPartSaveData<DifferentialSaveData> {
    DifferentialSpecs* GetSpecs() const;
    void AssignToTruck(TruckSaveData& truck);
};

struct BatterySaveData {
    std::string specsId;
    float battTension = 0;
    int battStarts = 0;

    HV_FIELDS(specsId, battTension, battStarts)

    BattSpecs* GetSpecs() const;
};

struct ClutchSaveData {
    float useHs = 0;

    HV_FIELDS(useHs)
};

struct BrakeSaveData {
    bool hasABS = false;
    float airPressTank1 = 0;
    float airPressTank2 = 0;

    HV_FIELDS(hasABS, airPressTank1, airPressTank2)
};

struct ChasisSaveData {
    int fuelCapacity = 0;
    float fuelLeft = 0;
    float fuelPremiumLeft = 0;
    std::vector<std::shared_ptr<AxleSaveData>> axlesData;
    engine::AnimationCurve guardaBarrosHeightCurve;

    HV_FIELDS(fuelCapacity, fuelLeft, fuelPremiumLeft, axlesData, guardaBarrosHeightCurve)
};

}  // namespace game
