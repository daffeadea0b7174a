#pragma once

#include "game/core/Singleton.h"

namespace game {

// Minimal form until remote configuration is built: nothing is fetched, the built-in values stand.
class RemoteConfigManager : public Singleton<RemoteConfigManager> {
  public:
    void Init() {}
};

}  // namespace game
