#pragma once

#include "engine/core/Object.h"

namespace engine {

// Base of the shipped, read-only records (truck models, part models, tuning): a JSON file read into
// the derived type's HV_FIELDS. The object's name is its asset name, which lookups and save
// records use.
//
//     struct TruckSpecs : engine::DataAsset {
//         std::string Brand;
//         int defaultPrice = 0;
//         HV_FIELDS(Brand, defaultPrice)
//     };
//     auto handle = AssetLoader::LoadAssetAsync<TruckSpecs>("TruckName");
class DataAsset : public Object {
  public:
    DataAsset() = default;
    explicit DataAsset(std::string name) : Object(std::move(name)) {}
};

}  // namespace engine
