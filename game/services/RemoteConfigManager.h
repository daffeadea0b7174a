#pragma once

#include "game/core/Singleton.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until remote configuration is built: nothing is fetched, the built-in values stand.
class RemoteConfigManager : public Singleton<RemoteConfigManager> {
  public:
    void Init() { StandIn::NotBuiltYet("RemoteConfigManager", "the built-in economy values stand"); }
};

}  // namespace game
