#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/SingletonPersistant.h"
#include "game/data/TruckSaveData.h"

namespace game {

class Vehicle;

// Minimal form until the level's loader is built: builds the level's truck from its save record
// through TruckLoader, makes it the level's live truck before its Init, and announces it once placed.
class VehicleLoader : public SingletonPersistant<VehicleLoader> {
  public:
    using TruckLoadedForGame = engine::Event<const TruckSaveData&, Vehicle&>;
    static inline TruckLoadedForGame OnTruckLoadedForGame;

    // Null (with an error) when the record names no known truck or its model cannot be built.
    static Vehicle* LoadTruckForGame(const std::shared_ptr<TruckSaveData>& truckData,
                                     const engine::Vector3& position = engine::Vector3::zero(),
                                     const engine::Quaternion& rotation = engine::Quaternion::identity());
};

}  // namespace game
