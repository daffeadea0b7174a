#pragma once

#include <memory>

#include "game/core/Singleton.h"
#include "game/core/TruckSaveData.h"

namespace game {

// How the running level is played: `Tutorial` is a driving-school lesson.
enum class LevelMode { Gameplay, Tutorial, Debug };

// Minimal form until the level subsystem is built: the save record of the truck being driven and
// the level's mode.
class LevelManager : public Singleton<LevelManager> {
  public:
    std::shared_ptr<TruckSaveData> currentVehicleData;
    LevelMode mode = LevelMode::Gameplay;
};

}  // namespace game
