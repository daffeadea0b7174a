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
    DataRef<LoadSpecs> specs;             // asset name of the cargo
    AssetReferenceGameObject assetModel;  // model key of the cargo shown on the trailer
    HV_FIELDS(specs, assetModel)
};

// A trailer model.
class TrailerSpecs : public IconDataAsset {
  public:
    std::string Model;                                      // display text: the model name
    std::string Description;                                // display text
    int defaultPrice = 0;                                   // whole money units, new, before multipliers
    std::vector<TruckType> compatibleTruckType;             // truck body types that may pull it
    int minYearModel = 0;                                   // calendar year, oldest drawn for a used trailer
    int MaxYearModel = 0;                                   // calendar year, newest
    std::vector<DataRef<LicenseSpecs>> compatibleLicenses;  // asset names of the licences listed for it
    DataRef<LicenseSpecs> minimumLicense;                   // asset name of the lowest licence that tows it
    std::vector<FullAxle> stockAxles;                       // a new trailer's axles, front to rear
    DataRef<TrailerLightsSpecs> stockLights;                // asset name of the default lamp colours
    int loadMax = 0;                                        // kg of cargo
    std::vector<TrailerLoads> loadsCompatible;              // cargo with the model shown when loaded
    AssetReferenceGameObject assetModelMenu;                // model key of the menu's non-driving model
    AssetReferenceGameObject assetModelGame;                // model key of the driving model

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
