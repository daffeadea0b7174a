#pragma once

#include "engine/core/Core.h"

namespace game {

// Minimal form until the tipper body is built: the tipper of a rigid tipper truck, on the object named
// "BateaVolcadora". It says once that it does not tip.
class BateaVolcable : public engine::Behaviour {
  public:
    void Awake() override { LogNotBuilt(); }

  private:
    static void LogNotBuilt() {
        static bool logged = false;
        if (logged) return;
        logged = true;
        engine::Log::Info("[BateaVolcable] not built yet: the tipper body does not tip");
    }
};

}  // namespace game
