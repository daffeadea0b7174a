#pragma once

#include "engine/core/Log.h"
#include "game/core/Singleton.h"

namespace game {

// Minimal form until the game-services sign-in is built.
class GooglePlayManager : public Singleton<GooglePlayManager> {
  public:
    void Init() { engine::Log::Info("[GooglePlayManager] Init."); }
};

}  // namespace game
