#pragma once

#include "engine/core/Log.h"
#include "game/core/Singleton.h"

namespace game {

// Minimal form until the platform's game-services sign-in and cloud save are built.
class GameServicesManager : public Singleton<GameServicesManager> {
  public:
    void Init() { engine::Log::Info("[GameServicesManager] Init."); }
};

}  // namespace game
