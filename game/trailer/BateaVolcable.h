#pragma once

#include "engine/core/Core.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the tipper body is built: the tipper of a rigid tipper truck, on the object named
// "BateaVolcadora". It says once that it does not tip.
class BateaVolcable : public engine::Behaviour {
  public:
    void Awake() override { LogNotBuilt(); }

  private:
    static void LogNotBuilt() { StandIn::NotBuiltYet("BateaVolcable", "the tipper body does not tip"); }
};

}  // namespace game
