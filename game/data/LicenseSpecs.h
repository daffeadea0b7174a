#pragma once

#include <string>

#include "game/data/DataRef.h"
#include "game/data/GameDataAsset.h"

namespace game {

// A driving licence. A licence in a save holds `LicenseName`, which is also the asset's name.
class LicenseSpecs : public GameDataAsset {
  public:
    std::string LicenseName;
    int requieredPoints = 0;  // experience needed to hold it
    int pointsToAward = 0;    // experience a job under it awards
    float minPriceXkm = 0;
    float maxPriceXkm = 0;
    DataRef<LicenseSpecs> nextLicense;  // none for the last

    HV_FIELDS(LicenseName, requieredPoints, pointsToAward, minPriceXkm, maxPriceXkm, nextLicense)
};

}  // namespace game
