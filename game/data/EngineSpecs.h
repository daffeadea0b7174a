#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/data/CurveJson.h"
#include "game/data/DataRef.h"
#include "game/data/EngineSoundSpecs.h"
#include "game/data/GameDataAsset.h"
#include "game/data/LubricantSpecs.h"
#include "game/data/RefrigerantSpecs.h"
#include "game/data/SpecEnums.h"

namespace game {

// One torque point of an engine: torque at `rpm` before the engine scales it by `hp`.
struct EngineCurve {
    int rpm = 0;      // rpm
    float value = 0;  // N·m of a 360 hp engine of this shape
    HV_FIELDS(rpm, value)
};

// An engine model.
class EngineSpecs : public ModelDataAsset {
  public:
    std::string Name;                      // display text
    std::string Model;                     // display text
    std::vector<EngineCurve> engineCurve;  // torque points in ascending rpm
    float hp = 0;                          // hp at the power peak; the points are scaled by hp / 360
    int RPMRalenti = 0;                    // rpm at idle
    float RPMMax = 0;                      // rpm, rated maximum and the drive assist's shift reference
    int RPMCut = 0;                        // rpm at which the limiter cuts the fuel
    int RPMBlow = 0;                       // rpm at which the engine blows
    float minRPMToRun = 0;                 // rpm below which a running engine stalls
    // 1/s: dt × this is the share of the previous throttle kept each physics step.
    float throttleDelay = 0;
    float throttlePercentToMaxRPM = 0;  // % of throttle that revs the free engine to RPMMax
    // Fuel factor: L/s = throttle × this × rpm × 10⁻⁶ × map scale.
    float fuelConsumeFactor = 0;
    // Oil consumption factor over the oil's blended grade (viscosityW × 0.4 + viscositySAE × 1.6) / 2.
    engine::AnimationCurve oilViscosityOilConsumeModifier;
    // Piston-ring wear factor over the oil's cold grade viscosityW.
    engine::AnimationCurve oilViscosityOilRingsHealthModifier;
    engine::AnimationCurve ringsHealthOilConsumeModifier;   // oil consumption factor over ring health 0..100
    engine::AnimationCurve airFilterHealthConsumeModifier;  // fuel flow factor over air-filter health 0..100
    engine::AnimationCurve airFilterHealthPowerModifier;    // power factor over air-filter health 0..100
    float Retention = 0;                     // N·m of drag off throttle, before the gear ratio
    float engineRPMSmoothTarget = 0;         // rpm over which drive and drag torque fade in
    float virtualEngineRPMAccel = 0;         // rpm per physics step per N·m at full throttle, free revving
    float virtualEngineRetention = 0;        // rpm per physics step the free engine loses off throttle
    float virtualEngineRPMCutRetention = 0;  // rpm per physics step it loses at the limiter
    int virtualEngineRPMSmoothTarget = 0;    // rpm over which the free engine eases to its target
    EngineBrakeType engineBrakeType = EngineBrakeType::JakeBrake;  // kind of engine brake; picks its sound
    AspirationType aspirationType = AspirationType::Turbo;         // aspirated or turbo
    float engineBrakeMultiplier = 1;               // factor of the drag while the engine brake is on
    float brokenEngineBrakeMultiplier = 1;         // factor of the drag of a broken engine brake
    DataRef<LubricantSpecs> stockEngineLubricant;  // asset name of the oil a new engine is filled with
    DataRef<RefrigerantSpecs> stockRefrigerant;    // asset name of the coolant a new engine is filled with
    std::string description;                       // display text
    std::string type;                              // display text: the layout
    std::string aspiration;                        // display text
    std::string compression;                       // display text: the compression ratio
    float displacement = 0;                        // L, displayed
    int horsePower = 0;                            // hp, displayed; the tyre model's sport grip reads it
    int torque = 0;                                // N·m, displayed
    int carterCapacity = 0;                        // L of oil in the sump
    int radiatorCapacity = 0;                      // L of coolant
    int price = 0;                                 // whole money units, before the engines' multiplier
    DataRef<EngineSoundSpecs> engineSoundSpecs;    // asset name of the engine's sound sets

    HV_FIELDS(Name, Model, engineCurve, hp, RPMRalenti, RPMMax, RPMCut, RPMBlow, minRPMToRun, throttleDelay,
              throttlePercentToMaxRPM, fuelConsumeFactor, oilViscosityOilConsumeModifier,
              oilViscosityOilRingsHealthModifier, ringsHealthOilConsumeModifier,
              airFilterHealthConsumeModifier, airFilterHealthPowerModifier, Retention, engineRPMSmoothTarget,
              virtualEngineRPMAccel, virtualEngineRetention, virtualEngineRPMCutRetention,
              virtualEngineRPMSmoothTarget, engineBrakeType, aspirationType, engineBrakeMultiplier,
              brokenEngineBrakeMultiplier, stockEngineLubricant, stockRefrigerant, description, type,
              aspiration, compression, displacement, horsePower, torque, carterCapacity, radiatorCapacity,
              price, assetModel, assetIcon, engineSoundSpecs)

    void LoadSounds() const {
        if (engineSoundSpecs) engineSoundSpecs->LoadSounds();
    }
    void UnloadSounds() const {
        if (engineSoundSpecs) engineSoundSpecs->UnloadSounds();
    }
};

}  // namespace game
