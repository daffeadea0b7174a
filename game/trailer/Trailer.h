#pragma once

#include "engine/core/Core.h"
#include "game/trailer/ConnectionStatus.h"
#include "game/trailer/TrailerWeight.h"

namespace game {

// Minimal form until the trailer subsystem is built: the coupled trailer as the truck calls it.
class Trailer : public engine::Behaviour {
  public:
    using OnHook = engine::Event<>;
    using OnTrailerStartUnhook = engine::Event<>;
    using OnTrailerHookStatusChanged = engine::Event<ConnectionStatus>;

    static inline OnHook onHook;
    static inline OnTrailerStartUnhook onTrailerStartUnhook;
    static inline OnTrailerHookStatusChanged onTrailerHookStatusChanged;

    bool isHooked = false;
    bool autoPhysicsCheckerIsOn = false;
    bool overrideIsAlignedToHook = true;
    bool delayedInitFinished = false;
    TrailerWeight weight;

    void LoadTrailer(bool loaded, int kg) {
        weight.loadStatus = loaded ? LoadStatus::Loaded : LoadStatus::Empty;
        weight.load = loaded ? kg : 0;
    }
    void SetupLegs() {}
    void SetupRb2Position() {}
    void ActivatePhysicAndWheels(bool) {}
    void OneShotActivatePhysics() {}
    void MarkDelayedInitFinished() { delayedInitFinished = true; }
    void TowRepairAllTyres() {}
};

}  // namespace game
