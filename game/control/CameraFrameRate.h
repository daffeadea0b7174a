#pragma once

#include "engine/core/Core.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the cameras are built: a mirror camera rendered at its own rate.
class CameraFrameRate : public engine::Behaviour {
  public:
    bool initialized = false;
    void Init() {
        StandIn::NotBuiltYet("CameraFrameRate", "the mirror renders with the main camera");
        initialized = true;
    }
};

}  // namespace game
