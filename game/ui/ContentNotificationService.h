#pragma once

#include "game/core/StandIn.h"

namespace game {

// Minimal form until the content notices are built: nothing to load yet.
class ContentNotificationService {
  public:
    static void Init() { StandIn::NotBuiltYet("ContentNotificationService", "no new-content badges"); }
};

}  // namespace game
