#pragma once

#include <memory>

#include "game/core/Singleton.h"
#include "game/core/TruckSaveData.h"

namespace game {

// Minimal form until the level subsystem is built: the save record of the truck being driven.
class LevelManager : public Singleton<LevelManager> {
  public:
    std::shared_ptr<TruckSaveData> currentVehicleData;
};

}  // namespace game
