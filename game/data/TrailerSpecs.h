#pragma once

#include <string>
#include <vector>

#include "game/data/DataRef.h"
#include "game/data/FullAxle.h"
#include "game/data/GameDataAsset.h"
#include "game/data/LicenseSpecs.h"
#include "game/data/LoadSpecs.h"
#include "game/data/SpecEnums.h"
#include "game/data/TrailerLightsSpecs.h"

namespace game {

// A cargo a trailer carries, with the model shown on it when loaded.
struct TrailerLoads {
    DataRef<LoadSpecs> specs;
    AssetReferenceGameObject assetModel;
    HV_FIELDS(specs, assetModel)
};

// A trailer model.
class TrailerSpecs : public IconDataAsset {
  public:
    std::string Model;
    std::string Description;
    int defaultPrice = 0;
    std::vector<TruckType> compatibleTruckType;
    int minYearModel = 0;
    int MaxYearModel = 0;
    std::vector<DataRef<LicenseSpecs>> compatibleLicenses;
    DataRef<LicenseSpecs> minimumLicense;
    std::vector<FullAxle> stockAxles;
    DataRef<TrailerLightsSpecs> stockLights;
    int loadMax = 0;  // kg
    std::vector<TrailerLoads> loadsCompatible;
    AssetReferenceGameObject assetModelMenu;
    AssetReferenceGameObject assetModelGame;

    HV_FIELDS(Model, Description, defaultPrice, compatibleTruckType, minYearModel, MaxYearModel,
              compatibleLicenses, minimumLicense, stockAxles, stockLights, loadMax, loadsCompatible,
              assetModelMenu, assetModelGame, assetIcon)

    // The menu's non-driving model, with no parent.
    engine::GameObject* InstantiateForMenu() const { return assetModelMenu.Instantiate(); }
    // The driving model at (0, 300, 0), clear of the ground and of a truck created in the same
    // frame; the vehicle loader places it afterwards.
    engine::GameObject* InstantiateForGame() const {
        return assetModelGame.Instantiate(engine::Vector3(0, 300, 0), engine::Quaternion::identity());
    }
};

}  // namespace game
