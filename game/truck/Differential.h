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

#include <vector>

#include "game/core/DifferentialSpecs.h"
#include "game/truck/FloatEvent.h"
#include "game/truck/WearingPart.h"

namespace game {

struct PowertrainContext;

class Differential {
  public:
    enum Record { kDifferential = 0, kOil = 1, kRecordCount = 2 };

    const DifferentialSpecs* specs = nullptr;
    int differentialPrice = 0;
    PowertrainContext* vehicle = nullptr;
    bool isAutolockOn = false;
    float useHs = 0.0f;       // model hours of use
    float oilHs = 0.0f;       // model hours of the oil
    float oilLevel = 100.0f;  // percent
    // Record 0: curve 0 wear factor by oil health, curve 1 extra factor by axle rpm with the lock on.
    std::vector<WearingPart> wearingPart;
    bool isRandomFailuresLoaded = false;
    FloatEvent OnHealthChanged;
    FloatEvent OnOilHealthChanged;

    void Setup(PowertrainContext& truck, const DifferentialSpecs* differentialSpecs);
    void LoadPP();
    void SetRandomFailures();
    void Process();
    void SwitchLock();
    void Damage(float percentage);
    void DamageOil(float percentage);

    float GetHealthPercentage() const { return wearingPart[kDifferential].health; }
    float GetOilHealthPercentage() const { return wearingPart[kOil].health; }
    float GetOilLevelPercentage() const;
    float GetPrice() const;
    float GetRepairPrice() const;
    float GetRepairOilPrice() const;
    int GetRefillOilPrice() const;
    void Repair();
    void RepairOil();
    void RefillOil();
    void SetOilLevel(float percentage) { oilLevel = 100.0f - percentage; }
    void NotifyChanges();

    // The final ratio; 0 without a specification.
    float Ratio() const { return specs ? specs->ratio : 0.0f; }
    float UseHs() const { return useHs; }
    float OilHs() const { return oilHs; }
    float OilLevel() const { return oilLevel; }
    bool IsAutolockOn() const { return isAutolockOn; }
};

}  // namespace game
