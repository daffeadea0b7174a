/*
 * Describes a trailer model as plain data: its price, years, licences, stock parts, cargoes and
 * assets. VehicleGenerator reads it to build a trailer's save record, which refers back to the
 * model by name.
 */
#pragma once

#include <string>
#include <vector>

#include "game/core/DataRef.h"
#include "game/core/FullAxle.h"
#include "game/core/GameDataAsset.h"
#include "game/core/LicenseSpecs.h"
#include "game/core/LoadSpecs.h"
#include "game/core/SpecEnums.h"
#include "game/core/TrailerLightsSpecs.h"

namespace game {

// A cargo a trailer carries, with the model shown on it when loaded.
struct TrailerLoads {
    DataRef<LoadSpecs> specs;
    std::string assetModel;
    HV_FIELDS(specs, assetModel)
};

// A trailer model.
class TrailerSpecs : public GameDataAsset {
  public:
    std::string Model;
    std::string Description;
    // Base of the shop price: the generator multiplies it by trailersPriceMultiplier, and a used
    // trailer costs 80 to 95 % of that.
    int defaultPrice = 0;
    std::vector<TruckType> compatibleTruckType;
    int minYearModel = 0;
    // 0 means no last year is given; the generator then takes the current year as the end.
    int MaxYearModel = 0;
    std::vector<DataRef<LicenseSpecs>> compatibleLicenses;
    DataRef<LicenseSpecs> minimumLicense;
    // The generator makes one saved axle per entry, in this order.
    std::vector<FullAxle> stockAxles;
    DataRef<TrailerLightsSpecs> stockLights;
    int loadMax = 0;  // kg
    std::vector<TrailerLoads> loadsCompatible;
    std::string assetModelMenu;
    std::string assetModelGame;
    std::string assetIcon;

    HV_FIELDS(Model, Description, defaultPrice, compatibleTruckType, minYearModel, MaxYearModel,
              compatibleLicenses, minimumLicense, stockAxles, stockLights, loadMax, loadsCompatible,
              assetModelMenu, assetModelGame, assetIcon)
};

}  // namespace game
