#pragma once

#include "engine/core/Core.h"

namespace game {

// Minimal form until the navigator is built: the in-cab GPS among the truck's children. It says once
// that it guides nowhere.
class GPS : public engine::Behaviour {
  public:
    void Awake() override { LogNotBuilt(); }

  private:
    static void LogNotBuilt() {
        static bool logged = false;
        if (logged) return;
        logged = true;
        engine::Log::Info("[GPS] not built yet: the cab has no navigator");
    }
};

}  // namespace game
