#pragma once

// The final drive: its ratio (the engine, gearbox and driver assist multiply with it), the low
// ratio of a two-speed axle, the differential lock the chassis shares torque with, and the wear of
// the differential and its oil.
//
// Vehicle interface:
//   Setup(context, differentialSpecs)   once, first of the powertrain (GearBox::Setup reads it)
//   Process()                           every physics step, right after GearBox::Process
//   SetRandomFailures()                 in the delayed initialisation
//   SwitchLock()                        from the HUD's differential-lock switch
// The chassis reads isAutolockOn, specs->autolockPercentage and wearingPart[0]'s health. Reads of
// the context: engine->isOn, motion.tractionAxlesAvgRPM, mapScale, options,
// saveData->differentialData, profile, services (HUD lamp, save).

#include "game/data/DifferentialSpecs.h"
#include "game/truck/FloatEvent.h"
#include "game/truck/GearOilPart.h"

namespace game {

class Differential : public GearOilPart {
  public:
    enum Record { kDifferential = 0, kOil = 1, kRecordCount = 2 };

    Differential();

    const DifferentialSpecs* specs = nullptr;
    int differentialPrice = 0;
    bool isAutolockOn = false;
    // wearingPart[0]: curve 0 wear factor by oil health, curve 1 extra factor by axle rpm with the
    // lock on.
    FloatEvent OnHealthChanged;
    FloatEvent OnOilHealthChanged;

    void Setup(PowertrainContext& truck, const DifferentialSpecs* differentialSpecs);
    void LoadPP();
    void Process();
    void SwitchLock();

    float GetOilLevelPercentage() const;
    float GetPrice() const;
    float GetRepairPrice() const;
    int GetRefillOilPrice() const;
    void NotifyChanges();

    // The final ratio; 0 without differential data.
    float Ratio() const { return specs ? specs->ratio : 0.0f; }
};

}  // namespace game
