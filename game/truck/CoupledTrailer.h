#pragma once

#include "engine/core/Core.h"
#include "game/truck/ConnectionStatus.h"

namespace game {

// The trailer as the truck sees it: the component the fifth wheel couples with and the level's
// trailer that the truck's delayed initialisation sets up. The trailer subsystem implements it, so
// the truck drives a trailer without knowing its class. The trailer raises the hook events; the truck
// listens to them.
class CoupledTrailer : public engine::Behaviour {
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

    // The trailer's wheel contact forces this step, N.
    virtual float TotalWeightWithError() const = 0;
    // Every body of the trailer, kg.
    virtual float TotalMass() const = 0;

    // `kg` of cargo when loaded.
    virtual void LoadTrailer(bool loaded, int kg) = 0;
    virtual void SetupLegs() = 0;
    virtual void SetupRb2Position() = 0;
    virtual void ActivatePhysicAndWheels(bool value) = 0;
    // Keeps the trailer awake for one physics step.
    virtual void OneShotActivatePhysics() = 0;
    virtual void MarkDelayedInitFinished() = 0;
    // The tow service refits every tyre.
    virtual void TowRepairAllTyres() = 0;
};

}  // namespace game
