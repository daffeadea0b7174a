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
    int rpm = 0;
    float value = 0;
    HV_FIELDS(rpm, value)
};

// An engine model.
class EngineSpecs : public ModelDataAsset {
  public:
    std::string Name;
    std::string Model;
    std::vector<EngineCurve> engineCurve;  // in ascending rpm
    float hp = 0;
    int RPMRalenti = 0;  // idle
    float RPMMax = 0;
    int RPMCut = 0;
    int RPMBlow = 0;
    float minRPMToRun = 0;
    float throttleDelay = 0;
    float throttlePercentToMaxRPM = 0;
    float fuelConsumeFactor = 0;
    engine::AnimationCurve oilViscosityOilConsumeModifier;
    engine::AnimationCurve oilViscosityOilRingsHealthModifier;
    engine::AnimationCurve ringsHealthOilConsumeModifier;
    engine::AnimationCurve airFilterHealthConsumeModifier;
    engine::AnimationCurve airFilterHealthPowerModifier;
    float Retention = 0;
    float engineRPMSmoothTarget = 0;
    float virtualEngineRPMAccel = 0;
    float virtualEngineRetention = 0;
    float virtualEngineRPMCutRetention = 0;
    int virtualEngineRPMSmoothTarget = 0;
    EngineBrakeType engineBrakeType = EngineBrakeType::JakeBrake;
    AspirationType aspirationType = AspirationType::Turbo;
    float engineBrakeMultiplier = 1;
    float brokenEngineBrakeMultiplier = 1;
    DataRef<LubricantSpecs> stockEngineLubricant;
    DataRef<RefrigerantSpecs> stockRefrigerant;
    std::string description;
    std::string type;
    std::string aspiration;
    std::string compression;
    float displacement = 0;  // litres, displayed
    int horsePower = 0;
    int torque = 0;            // N·m, displayed
    int carterCapacity = 0;    // litres of oil
    int radiatorCapacity = 0;  // litres of coolant
    int price = 0;
    DataRef<EngineSoundSpecs> engineSoundSpecs;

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
