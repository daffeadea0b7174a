#pragma once

#include "engine/core/Core.h"

namespace game {

// Minimal form until the driver on foot is built: whether he is out of the cab.
class FirstPersonController : public engine::Behaviour {
  public:
    bool isActive = false;
};

}  // namespace game
