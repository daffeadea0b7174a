#pragma once

#include <string>
#include <vector>

#include "game/data/DataRef.h"
#include "game/data/GameDataAsset.h"
#include "game/data/LicenseSpecs.h"

namespace game {

// Cargo kinds. The numbers are stored in job records and files: new kinds go at the end.
enum class LoadItem {
    None,
    OilBottle,
    BulkOil,
    BulkOlive,
    PetFood,
    BulkClay,
    BulkSand,
    Sawdust,
    MetalCoil,
    BulkLime,
    BulkCement,
    BulkCobalt,
    Electronics,
    ColdMeat,
    Gasoil,
    Gasoline,
    BulkGravel,
    Hamburger,
    BulkFlour,
    Hay,
    Eggs,
    Bricks,
    MilkBottle,
    BulkMilk,
    BulkLithium,
    LubricantBottle,
    Plywood,
    Butter,
    SideOfBeef,
    BulkStone,
    Cheese,
    Sausage,
    BulkSeeds,
    BulkSoy,
    WoodenPlanks,
    TreeTrunk,
    Vegetable,
    BulkPlaster,
    Yogurt,
    Livestock,
};

// A cargo type.
class LoadSpecs : public IconDataAsset {
  public:
    std::string loadName;                                  // display text
    LoadItem item = LoadItem::None;                        // cargo kind
    std::vector<DataRef<LicenseSpecs>> compatibleLicense;  // asset names of the licences listed for it
    DataRef<LicenseSpecs> minimumLicense;                  // asset name of the lowest licence that hauls it
    bool isAGranel = false;                                // true: bulk cargo

    HV_FIELDS(loadName, item, compatibleLicense, minimumLicense, isAGranel, assetIcon)
};

}  // namespace game
