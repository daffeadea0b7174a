#pragma once

#include "engine/core/Log.h"
#include "game/core/Singleton.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the platform's game-services sign-in and cloud save are built.
class GameServicesManager : public Singleton<GameServicesManager> {
  public:
    void Init() {
        engine::Log::Info("[GameServicesManager] Init.");
        StandIn::NotBuiltYet("GameServicesManager", "no sign-in and no cloud save");
    }
};

}  // namespace game
