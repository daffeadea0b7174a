#pragma once

// The clutch: turns the driver assist's clutch pedal into the torque and speed coupling the engine
// and the gearbox read; wears, fails at random and slips below 20 % health.
//
// Vehicle interface:
//   Setup(context)          once, after GearBox::Setup
//   Process()               every physics step, after PlayerDriveAssist::Process, before Engine
//   SetRandomFailures()     in the delayed initialisation
// Reads of the context: driveAssist->clutch, engine (running, rpm), mapScale, options,
// saveData->clutchData, gearBox->gearboxPrice (price), profile (workshop discount), services (save).

#include "game/data/ClutchSpecs.h"
#include "game/truck/FloatEvent.h"
#include "game/truck/WearingPart.h"

namespace game {

struct PowertrainContext;

class Clutch {
  public:
    PowertrainContext* vehicle = nullptr;
    // Authored with the truck. Missing, or with an unshaped curve, the coupling follows the pedal.
    const ClutchSpecs* specs = nullptr;
    float clutchForRPM = 1.0f;     // 0 released .. 1 coupled
    float clutchForTorque = 1.0f;  // 0 .. 1
    float useHs = 0.0f;            // model hours of use
    bool isFailing = false;        // slipping now
    bool isRandomFailuresLoaded = false;
    bool isActionClutchFailureTimerSet = false;
    float notFailTimer = 0.0f;  // s of grip before the next slip
    float failTimer = 0.0f;     // s of slip left
    WearingPart wearingPart;    // curve 0: wear factor by the torque coupling
    FloatEvent OnHealthChanged;

    void Setup(PowertrainContext& truck);
    void SetRandomFailures();
    void Process();
    void Damage(float percentage);
    // The pedal (1 pressed .. 0 released) at which the disc starts to take torque: the pedal travel
    // above it does nothing.
    float BitePedal() const;
    float GetHealthPercentage() const { return wearingPart.health; }
    float GetPrice() const;
    void Repair();
    void NotifyHealthChanges() { OnHealthChanged.Invoke(GetHealthPercentage()); }

  private:
    void ProcessSlipping(float dt, bool engineOn);
};

}  // namespace game
