#pragma once

#include "engine/core/Core.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the navigator is built: the in-cab GPS among the truck's children. It says once
// that it guides nowhere.
class GPS : public engine::Behaviour {
  public:
    void Awake() override { LogNotBuilt(); }

  private:
    static void LogNotBuilt() { StandIn::NotBuiltYet("GPS", "the cab has no navigator"); }
};

}  // namespace game
