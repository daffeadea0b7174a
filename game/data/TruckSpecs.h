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
    DataRef<EngineSpecs> specs;  // asset name of the engine
    engine::Vector3 spawnPoint;  // m, where its model sits in the truck's own space
    HV_FIELDS(specs, spawnPoint)
};

// A cargo a rigid truck carries, with the model shown on it when loaded.
struct TruckLoads {
    DataRef<LoadSpecs> specs;             // asset name of the cargo
    AssetReferenceGameObject assetModel;  // model key of the cargo shown on the truck
    HV_FIELDS(specs, assetModel)
};

// A truck model.
class TruckSpecs : public IconDataAsset {
  public:
    std::string Brand;                                      // display text: the maker
    std::string Model;                                      // display text: the model name
    std::string Description;                                // display text
    int defaultPrice = 0;                                   // whole money units, new, before multipliers
    TruckType type = TruckType::TractorSingleAxle;          // body type; trailers list the ones they fit
    int minYearModel = 0;                                   // calendar year, oldest drawn for a used truck
    int MaxYearModel = 0;                                   // calendar year, newest; a new truck's year
    std::vector<DataRef<LicenseSpecs>> compatibleLicenses;  // asset names of the licences listed for it
    DataRef<LicenseSpecs> minimumLicense;                   // asset name of the lowest licence that drives it
    DataRef<EngineSpecs> stockEngine;                       // asset name of a new truck's engine
    engine::Vector3 engineSpawnPoint;                       // m, stock engine model in the truck's own space
    std::vector<CompatibleEngines> compatibleEngines;       // engines the workshop offers for it
    DataRef<BattSpecs> stockBattery;                        // asset name of a new truck's battery
    DataRef<DifferentialSpecs> stockDifferential;           // asset name of a new truck's final drive
    DataRef<GearBoxSpecs> stockGearbox;                     // asset name of a new truck's gearbox
    std::vector<FullAxle> stockAxles;                       // a new truck's axles, front to rear
    DataRef<TruckLightsSpecs> stockLights;                  // asset name of the default lamp colours
    bool hasABS = false;                                    // true: anti-lock brakes fitted
    int fuelCapacity = 0;                                   // L of diesel
    // Mudguards' local height in m over the linked axles' suspension setting (0..1).
    engine::AnimationCurve guardaBarrosHeightCurve;
    int loadMax = 0;                                  // kg of cargo the truck itself carries
    std::vector<DataRef<LoadSpecs>> compatibleLoads;  // asset names of the cargo it carries itself
    std::vector<TruckLoads> loadsCompatible;          // cargo with the model shown when loaded
    DataRef<TruckColorSpecs> originalColors;          // asset name of the palette of a new tint
    AssetReferenceGameObject assetModelMenu;          // model key of the menu's non-driving model
    AssetReferenceGameObject assetModelGame;          // model key of the driving model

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
