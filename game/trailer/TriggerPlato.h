#pragma once

#include "engine/core/Core.h"

namespace game {

// Minimal form until the trailer subsystem is built: the fifth-wheel trigger among the truck's
// children. It says once that it couples nothing.
class TriggerPlato : public engine::Behaviour {
  public:
    void Awake() override { LogNotBuilt(); }

  private:
    static void LogNotBuilt() {
        static bool logged = false;
        if (logged) return;
        logged = true;
        engine::Log::Info("[TriggerPlato] not built yet: the fifth wheel couples no trailer");
    }
};

}  // namespace game
