#pragma once

// A spare family of part models, kept as plain data types with their operations: a float held by
// an asset, curve modifiers that read one, and wear counters of useful life in seconds of use.
// Nothing in the game uses them yet.

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/data/CurveJson.h"
#include "game/data/DataRef.h"
#include "game/data/GameDataAsset.h"

namespace game {

// A data asset holding one float.
class FloatVariable : public GameDataAsset {
  public:
    float Value = 0;  // no unit of its own: its writer's (a counter writes a health 0..100)
    HV_FIELDS(Value)
};

// A factor read from a curve at a shared value.
struct ValueModificator {
    DataRef<FloatVariable> readingValue;      // asset name of the value read
    engine::AnimationCurve modificatorCurve;  // factor over the value read
    HV_FIELDS(readingValue, modificatorCurve)

    // The curve at the value; 1 (no effect) when no value is linked.
    float GetValue() const { return readingValue ? modificatorCurve.Evaluate(readingValue->Value) : 1.0f; }
};

// Seconds of use against a useful life given in km at 100 km/h; the health (0..100) is written to
// the linked FloatVariable.
struct UsefulLifeCounter {
    DataRef<FloatVariable> Health;  // asset name of the value the health 0..100 is written to
    float UsefulLifeInKms = 0;      // km at 100 km/h of use
    float usefulLifeInSeconds = 0;  // s of use, from UsefulLifeInKms
    float currentSecondsUsed = 0;   // s of use, times the wear factors

    void Init(float secondsUsed);
    // 100 − used × 100 ÷ life, limited to 0..100; 0 when the life is 0 (worn out, not a division by zero).
    void CalculateHealth();
    void Damage(float seconds) { currentSecondsUsed += seconds; }
    void Repair() { currentSecondsUsed = 0; }

  protected:
    // Adds `factor` × the frame's time to the seconds used.
    void AddUse(float factor);
};

// A wearing part as a data asset, worn by the product of its modificators.
class UsablePart : public GameDataAsset, public UsefulLifeCounter {
  public:
    float nextFailureInKms = 0;                            // km; nothing reads it
    std::vector<ValueModificator> UsefulLifeModificators;  // wear factors, multiplied
    HV_FIELDS(Health, UsefulLifeInKms, usefulLifeInSeconds, currentSecondsUsed, nextFailureInKms,
              UsefulLifeModificators)

    void Tick(bool shouldWear);
    void Wear();
};

struct Radiator : UsefulLifeCounter {
    HV_FIELDS(Health, UsefulLifeInKms, usefulLifeInSeconds, currentSecondsUsed)

    void Wear(float refrigerantTypeMod) { AddUse(refrigerantTypeMod); }
};

struct Rings : UsefulLifeCounter {
    engine::AnimationCurve oilPressModCurve;    // wear factor over the engine's oil pressure, 0..5.5
    engine::AnimationCurve oilHealthModCurve;   // wear factor over oil health 0..100
    engine::AnimationCurve engineTempModCurve;  // wear factor over coolant temperature, °C
    engine::AnimationCurve airFilterModCurve;   // wear factor over air-filter health 0..100
    engine::AnimationCurve rpmModCurve;         // wear factor over engine rpm
    HV_FIELDS(Health, UsefulLifeInKms, usefulLifeInSeconds, currentSecondsUsed, oilPressModCurve,
              oilHealthModCurve, engineTempModCurve, airFilterModCurve, rpmModCurve)

    void Wear(float engineOilPress, float engineOilHealth, float refrigerantTemp, float airFilterHealth,
              float engineRPM);
};

// A fluid filled to a share of its capacity.
class Fluid : public GameDataAsset {
  public:
    float Level = 100;     // % of the capacity
    float CurrentLts = 0;  // L held
    float maxLts = 0;      // L of capacity
    HV_FIELDS(Level, CurrentLts, maxLts)

    void Refill() {
        CurrentLts = maxLts;
        CalculateLevel();
    }
    // The share of the capacity in percent; a fluid with no capacity counts as full.
    virtual void CalculateLevel() { Level = maxLts > 0 ? CurrentLts * 100.0f / maxLts : 100.0f; }
};

}  // namespace game
