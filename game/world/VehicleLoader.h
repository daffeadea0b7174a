#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/SingletonPersistant.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"

namespace game {

class Vehicle;
class Trailer;

// Turns a save record into the level's live truck or trailer: builds the model, makes it the
// level's vehicle before its set-up runs, and announces it once, after the set-up.
class VehicleLoader : public SingletonPersistant<VehicleLoader> {
  public:
    using TruckLoadedForGame = engine::Event<const TruckSaveData&, Vehicle&>;
    using TrailerLoadedForGame = engine::Event<const TrailerSaveData&, Trailer&>;
    static inline TruckLoadedForGame OnTruckLoadedForGame;
    static inline TrailerLoadedForGame OnTrailerLoadedForGame;

    // Where a new truck and a new trailer wait until the level places them, m.
    static engine::Vector3 TruckWaitingPlace() { return {0, 200, 0}; }
    static engine::Vector3 TrailerWaitingPlace() { return {0, 300, 0}; }

    // Null (with an error) when the record names no known vehicle or its model cannot be built.
    static Vehicle* LoadTruckForGame(const std::shared_ptr<TruckSaveData>& truckData);
    static Vehicle* LoadTruckForGame(const std::shared_ptr<TruckSaveData>& truckData,
                                     const engine::Vector3& position, const engine::Quaternion& rotation);
    static Trailer* LoadTrailerForGame(const std::shared_ptr<TrailerSaveData>& trailerData);
    static Trailer* LoadTrailerForGame(const std::shared_ptr<TrailerSaveData>& trailerData,
                                       const engine::Vector3& position, const engine::Quaternion& rotation);
};

}  // namespace game
