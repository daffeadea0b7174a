#pragma once

#include "engine/core/Core.h"

namespace game {

// Minimal form until the cameras are built: a mirror camera rendered at its own rate.
class CameraFrameRate : public engine::Behaviour {
  public:
    bool initialized = false;
    void Init() { initialized = true; }
};

}  // namespace game
