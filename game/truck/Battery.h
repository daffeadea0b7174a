#pragma once

// The battery: its voltage, charged by the alternator while the engine runs and drained by the
// lamps, wipers, stereo, ignition, starter and self-discharge; the electrical system voltage; its
// health by the engine starts made.
//
// Vehicle interface:
//   Setup(context, battSpecs)   once, after Engine::Setup (the workshop calls it again after fitting)
//   Process()                   every physics step, after the trip computer, before the lamps
//   GetStartKind()              what the ignition's start routine may do at this voltage
// Reads of the context: engine (running, cranking, contact, rpm, alternator health), electricLoads,
// trailerConnected, isTutorial, options, saveData->batteryData, profile, services (save).

#include "game/data/BattSpecs.h"
#include "game/truck/FloatEvent.h"
#include "game/truck/WearingPart.h"

namespace game {

struct PowertrainContext;

class Battery {
  public:
    static constexpr float kFullTension = 24.0f;  // V

    // How the starter turns at the present voltage: a normal start above 17 V, a weak one (the
    // engine catches only if it already turns at idle) above 1 V, no cranking at all below.
    enum class StartKind { Normal, Weak, None };

    const BattSpecs* specs = nullptr;
    PowertrainContext* vehicle = nullptr;
    float tension = kFullTension;         // V, 0..40
    float chargeVsConsumeCurrent = 0.0f;  // ammeter: > 0 charging, < 0 draining
    float realTimeConsume = 0.0f;         // V/s drained in the last step
    int battStarts = 0;
    WearingPart wearingPart;  // curve 0: self-discharge (V/s) by health
    FloatEvent OnHealthChanged;
    FloatEvent OnChargeChanged;

    void Setup(PowertrainContext& truck, const BattSpecs* battSpecs);
    void ProcessInitHealth();
    void ProcessStartEngine();
    void Process();
    void Recharge();
    void Repair();
    void Damage(float percentage) { wearingPart.SetHealth(100.0f - percentage); }
    void Discharge(float percentage) { tension = (100.0f - percentage) * kFullTension / 100.0f; }
    float GetHealthPercentage() const { return wearingPart.health; }
    float GetChargePercentage() const;
    float GetChargePrice() const;
    void NotifyChanges();
    StartKind GetStartKind() const;


  private:
    void Charge(float dt);
    void Drain(float dt);
};

}  // namespace game
