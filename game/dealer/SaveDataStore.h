#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/JsonRecord.h"
#include "game/data/SaveRecordJson.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"

namespace game {

// The dealer's stock between runs, stored under "DataStore". A bought record leaves the lists as
// the same object the profile then keeps.
struct SaveDataStore {
    std::vector<std::shared_ptr<TruckSaveData>> generatedTrucks;      // on sale, in stock order
    std::vector<std::shared_ptr<TrailerSaveData>> generatedTrailers;  // on sale, in stock order
    int64_t lastSavedTime = 0;  // s since 1970-01-01 00:00 UTC of the last generation

    HV_FIELDS(generatedTrucks, generatedTrailers, lastSavedTime)
};

}  // namespace game
