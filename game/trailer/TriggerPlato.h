#pragma once

#include "engine/core/Core.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the trailer subsystem is built: the fifth-wheel trigger among the truck's
// children. It says once that it couples nothing.
class TriggerPlato : public engine::Behaviour {
  public:
    void Awake() override { LogNotBuilt(); }

  private:
    static void LogNotBuilt() { StandIn::NotBuiltYet("TriggerPlato", "the fifth wheel couples no trailer"); }
};

}  // namespace game
