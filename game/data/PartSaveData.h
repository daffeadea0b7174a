#pragma once

// Save records of a truck's mechanical parts. Use counters are model hours: one passes every
// 3600 × 6400 / map scale s of use, and a part is worn out when its hours × 80 reach its useful life.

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
    std::string specsId;                                 // asset name of the engine
    std::string lubricantId;                             // asset name of the oil in it
    std::string refrigerantId;                           // asset name of the coolant in it
    engine::Vector3 spawnPoint;                          // m, where its model sits in the truck's own space
    float refrigerantLevel = 0;                          // % of the radiator's capacity
    float lubricantLevel = 0;                            // % of the sump's capacity
    float lubricantHs = 0;                               // model hours of the oil
    float airFilterHs = 0;                               // model hours of the air filter
    float ringsHs = 0;                                   // model hours of the piston rings
    float bielasHs = 0;                                  // model hours of the connecting rods
    float radiatorHs = 0;                                // model hours of the radiator
    float alternatorHs = 0;                              // model hours of the alternator
    float waterPumpHs = 0;                               // model hours of the water pump
    float carterHealth = 100;                            // %, health of the oil sump, 0..100
    float engineFanHealth = 100;                         // %, health of the cooling fan, 0..100
    float airCompressorHs = 0;                           // model hours of the air compressor
    bool isEngineDeformed = false;                       // true: a crash deformed the engine bay
    bool isPenteInstalled = false;                       // true: the turbo blow-off sound part is fitted
    bool isLimiterRemoved = false;                       // true: the speed limiter is removed
    engine::Ref<engine::GameObject> currentSceneObject;  // nothing sets it; written as null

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
    std::string specsId;                                 // asset name of the gearbox or final drive
    float useHs = 0;                                     // model hours of the part
    float oilHs = 0;                                     // model hours of its oil
    float oilLevel = 0;                                  // % of the oil capacity, 0..100
    engine::Ref<engine::GameObject> currentSceneObject;  // nothing sets it; written as null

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
    std::string specsId;    // asset name of the battery
    float battTension = 0;  // V, 0..40 (24 charged)
    int battStarts = 0;     // count of engine starts made with it

    HV_FIELDS(specsId, battTension, battStarts)

    BattSpecs* GetSpecs() const;
};

struct ClutchSaveData {
    float useHs = 0;  // model hours of the clutch

    HV_FIELDS(useHs)
};

struct BrakeSaveData {
    bool hasABS = false;      // true: anti-lock brakes fitted
    float airPressTank1 = 0;  // bar in air tank 1 (8 full)
    float airPressTank2 = 0;  // bar in air tank 2 (8 full)

    HV_FIELDS(hasABS, airPressTank1, airPressTank2)
};

struct ChasisSaveData {
    int fuelCapacity = 0;                                  // L of the diesel tank
    float fuelLeft = 0;                                    // L of diesel
    float fuelPremiumLeft = 0;                             // L of premium fuel, 0..40
    std::vector<std::shared_ptr<AxleSaveData>> axlesData;  // the truck's axles, front to rear
    // Mudguards' local height in m over the linked axles' suspension setting (0..1).
    engine::AnimationCurve guardaBarrosHeightCurve;

    HV_FIELDS(fuelCapacity, fuelLeft, fuelPremiumLeft, axlesData, guardaBarrosHeightCurve)
};

}  // namespace game
