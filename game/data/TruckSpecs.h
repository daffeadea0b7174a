#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/data/BattSpecs.h"
#include "game/data/CurveJson.h"
#include "game/data/DataRef.h"
#include "game/data/DifferentialSpecs.h"
#include "game/data/EngineSpecs.h"
#include "game/data/FullAxle.h"
#include "game/data/GameDataAsset.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/LicenseSpecs.h"
#include "game/data/LoadSpecs.h"
#include "game/data/SpecEnums.h"
#include "game/data/TruckColorSpecs.h"
#include "game/data/TruckLightsSpecs.h"

namespace game {

// An engine a truck model accepts, and where its model sits in that truck.
struct CompatibleEngines {
    DataRef<EngineSpecs> specs;
    engine::Vector3 spawnPoint;
    HV_FIELDS(specs, spawnPoint)
};

// A cargo a rigid truck carries, with the model shown on it when loaded.
struct TruckLoads {
    DataRef<LoadSpecs> specs;
    AssetReferenceGameObject assetModel;
    HV_FIELDS(specs, assetModel)
};

// A truck model.
class TruckSpecs : public IconDataAsset {
  public:
    std::string Brand;
    std::string Model;
    std::string Description;
    int defaultPrice = 0;
    TruckType type = TruckType::TractorSingleAxle;
    int minYearModel = 0;
    int MaxYearModel = 0;
    std::vector<DataRef<LicenseSpecs>> compatibleLicenses;
    DataRef<LicenseSpecs> minimumLicense;
    DataRef<EngineSpecs> stockEngine;
    engine::Vector3 engineSpawnPoint;
    std::vector<CompatibleEngines> compatibleEngines;
    DataRef<BattSpecs> stockBattery;
    DataRef<DifferentialSpecs> stockDifferential;
    DataRef<GearBoxSpecs> stockGearbox;
    std::vector<FullAxle> stockAxles;  // front to rear
    DataRef<TruckLightsSpecs> stockLights;
    bool hasABS = false;
    int fuelCapacity = 0;  // litres
    engine::AnimationCurve guardaBarrosHeightCurve;
    int loadMax = 0;  // kg the truck itself carries
    std::vector<DataRef<LoadSpecs>> compatibleLoads;
    std::vector<TruckLoads> loadsCompatible;
    DataRef<TruckColorSpecs> originalColors;
    AssetReferenceGameObject assetModelMenu;
    AssetReferenceGameObject assetModelGame;

    HV_FIELDS(Brand, Model, Description, defaultPrice, type, minYearModel, MaxYearModel, compatibleLicenses,
              minimumLicense, stockEngine, engineSpawnPoint, compatibleEngines, stockBattery,
              stockDifferential, stockGearbox, stockAxles, stockLights, hasABS, fuelCapacity,
              guardaBarrosHeightCurve, loadMax, compatibleLoads, loadsCompatible, originalColors,
              assetModelMenu, assetModelGame, assetIcon)

    // The menu's non-driving model, with no parent.
    engine::GameObject* InstantiateForMenu() const { return assetModelMenu.Instantiate(); }
    // The driving model at (0, 200, 0), clear of the ground and of a trailer created in the same
    // frame; the vehicle loader places it afterwards.
    engine::GameObject* InstantiateForGame() const {
        return assetModelGame.Instantiate(engine::Vector3(0, 200, 0), engine::Quaternion::identity());
    }
};

}  // namespace game
