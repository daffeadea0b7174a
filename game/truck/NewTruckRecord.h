#pragma once

#include <memory>
#include <string>

#include "game/data/TruckSaveData.h"

namespace game {

class GameDataAsset;
class RimSpecs;
class TruckSpecs;
class TyreSpecs;

// The record of a new truck straight from the factory: the model's stock parts, full tanks and
// tyres, and every axle at its middle height. The dealer sells trucks with it; the test ground
// spawns them with it.
class NewTruckRecord {
  public:
    static std::shared_ptr<TruckSaveData> FromFactory(const TruckSpecs& specs);
    // A stock tyre, inflated, and a stock rim: trailers fit the same.
    static std::shared_ptr<TyreSaveData> NewTyre(const TyreSpecs* specs);
    static std::shared_ptr<RimSaveData> NewRim(const RimSpecs* specs);
    // The catalogue name of a part; empty for none.
    static std::string NameOf(const GameDataAsset* asset);
};

}  // namespace game
