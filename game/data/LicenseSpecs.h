#pragma once

#include <string>

#include "game/data/DataRef.h"
#include "game/data/GameDataAsset.h"

namespace game {

// A driving licence. A licence in a save holds `LicenseName`, which is also the asset's name.
class LicenseSpecs : public GameDataAsset {
  public:
    std::string LicenseName;  // display text, and the asset name
    int requieredPoints = 0;  // experience points needed to hold it
    // Experience points a job under it awards per kmNeededToGetNextLicense km of the job.
    int pointsToAward = 0;
    float minPriceXkm = 0;              // money units per km, lowest pay a job draws
    float maxPriceXkm = 0;              // money units per km, highest pay a job draws
    DataRef<LicenseSpecs> nextLicense;  // asset name of the licence that follows; none for the last

    HV_FIELDS(LicenseName, requieredPoints, pointsToAward, minPriceXkm, maxPriceXkm, nextLicense)
};

}  // namespace game
