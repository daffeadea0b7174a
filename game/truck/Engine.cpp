/*
 * Simulates the engine in fixed physics steps: smoothed throttle, engine speed, drive and brake
 * torque, fuel use and wear. Three speeds interact: virtualEngineRPM is what the engine would do
 * on its own, axleEngineRPM is what the wheels impose through the gears, and engineRPM follows a
 * clutch-weighted blend of both. Process runs the stages in a fixed order, each using results of
 * the ones before. Starting and stopping work through flags that ProcessVirtualRPM turns into the
 * on and off events. Setup must come first, since the stages read the truck through vehicle
 * without checking it.
 */
#include "game/truck/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rounding.h"
#include "game/truck/Battery.h"
#include "game/truck/Clutch.h"
#include "game/truck/GearBox.h"
#include "game/truck/PartCurves.h"
#include "game/truck/PowertrainContext.h"

namespace game {

using engine::Mathf;

namespace {

// a / b, or 0 when b is 0: the factors built on an asset value that may be 0.
float Ratio(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

// Nearest whole number, halves to even.
float Nearest(float x) {
    return static_cast<float>(engine::RoundHalfEvenToInt(x));
}

int Truncate(float x) {
    return static_cast<int>(std::trunc(x));
}

// Stands in for missing data so that the step code can read fields without null checks. The object
// is static, so references to it stay valid.
const EngineSpecs& NoSpecs() {
    static const EngineSpecs none;
    return none;
}

}  // namespace

// The order matters. ChangeSpecs reads the price multiplier through vehicle, SetLubricant reads
// curves from the specs, and LoadSavedState needs both the resized records and the lubricant's
// useful life.
void Engine::Setup(PowertrainContext& truck, const EngineSpecs* engineSpecs, const LubricantSpecs* lubSpecs,
                   const RefrigerantSpecs* refSpecs) {
    vehicle = &truck;
    if (!engineSpecs) engine::Log::Error("[Engine] No engine data: the engine gives no torque.");
    if (wearingPart.size() < kRecordCount) {
        engine::Log::Warningf("[Engine] {} of {} wear records on the truck; the missing ones start new.",
                              wearingPart.size(), static_cast<int>(kRecordCount));
        wearingPart.resize(kRecordCount);
    }
    ChangeSpecs(engineSpecs);
    SetLubricant(lubSpecs);
    SetRefrigerant(refSpecs);
    engineStatus = EngineStatus::Nothing;
    engineBrakeMultiplier = 1.0f;
    refrigerantTemp = truck.airTemperature;
    lubricantTemp = truck.airTemperature;
    LoadSavedState();
}

// Works before Setup too, with a price multiplier of 1. The lubricant factors also come from the
// specs but are not refreshed here, so SetLubricant has to follow, as it does in Setup.
void Engine::ChangeSpecs(const EngineSpecs* engineSpecs) {
    specs = engineSpecs;
    const float priceMultiplier = vehicle ? vehicle->Options().enginesPriceMultiplier : 1.0f;
    enginePrice = specs ? Truncate(priceMultiplier * static_cast<float>(specs->price)) : 0;
    BuildCurves();
}

void Engine::BuildCurves() {
    torqueCurveGraph.ClearKeys();
    powerCurveGraph.ClearKeys();
    maxTorque = 0.0f;
    maxHP = 0.0f;
    maxRPM = 0.0f;
    rpmWithMaxTorque = 0;
    if (!specs) return;
    // The curve's values are scaled in proportion to power, with 360 hp as factor 1: for 540 hp, a
    // value of 1500 becomes a torque of 2250.
    const float scale = specs->hp / 360.0f;
    for (const EngineCurve& point : specs->engineCurve) {
        const float rpm = static_cast<float>(point.rpm);
        const float torque = scale * point.value;
        torqueCurveGraph.AddKey(rpm, torque);
        // The strict comparison keeps the lowest-placed point when several share the peak: the
        // first one in the list sets rpmWithMaxTorque.
        if (torque > maxTorque) {
            maxTorque = torque;
            rpmWithMaxTorque = point.rpm;
        }
        // Horsepower from newton metres: 0.737 converts to pound-feet, and pound-feet times rpm
        // over 5252 is hp. A torque of 2250 at 1200 rpm gives about 379 hp.
        const float power = scale * point.value * 0.737f * rpm / 5252.0f;
        powerCurveGraph.AddKey(rpm, power);
        maxHP = std::max(maxHP, power);
        maxRPM = std::max(maxRPM, rpm);
    }
}

void Engine::SetLubricant(const LubricantSpecs* lubSpecs) {
    lubricantSpecs = lubSpecs;
    // Without a lubricant or engine data, the two factors below keep their previous values.
    if (!lubSpecs || !specs) return;
    // Amounts to 0.2 of the W grade plus 0.8 of the SAE grade: a 15W-40 oil gives 3 + 32 = 35. The
    // rings factor further down uses the W grade alone.
    const float viscosity = (static_cast<float>(lubSpecs->viscosityW) * 0.4f +
                             static_cast<float>(lubSpecs->viscositySAE) * 1.6f) *
                            0.5f;
    lubricantConsumeModByLubricantViscosity =
        PartCurves::Factor(specs->oilViscosityOilConsumeModifier, viscosity);
    ringsHealthModByLubricantViscosity = PartCurves::Factor(specs->oilViscosityOilRingsHealthModifier,
                                                            static_cast<float>(lubSpecs->viscosityW));
}

void Engine::SetRefrigerant(const RefrigerantSpecs* refSpecs) {
    refrigerantSpecs = refSpecs;
    // No refrigerant data counts as coolant, the neutral factor of 1; distilled water gives 3 and
    // plain water 7.
    const RefrigerantType type = refSpecs ? refSpecs->type : RefrigerantType::Coolant;
    refrigerantTypeEnginePartsHealthMod =
        type == RefrigerantType::Water ? 7.0f : (type == RefrigerantType::DistilledWater ? 3.0f : 1.0f);
}

void Engine::LoadSavedState() {
    const EngineSaveData* saved = vehicle->saveData ? vehicle->saveData->engineData.get() : nullptr;
    // The early return leaves levels, hours and record health as they were, and also skips
    // ProcessWearHealth.
    if (!saved) {
        engine::Log::Warning("[Engine] The truck record has no engine data: the engine starts new.");
        return;
    }
    isEngineDeformed = saved->isEngineDeformed;
    isLimiterRemoved = saved->isLimiterRemoved;
    refrigerantLevel = saved->refrigerantLevel;
    lubricantLevel = saved->lubricantLevel;
    lubricantHs = saved->lubricantHs;
    airFilterHs = saved->airFilterHs;
    ringsHs = saved->ringsHs;
    bielasHs = saved->bielasHs;
    waterPumpHs = saved->waterPumpHs;
    radiatorHs = saved->radiatorHs;
    alternatorHs = saved->alternatorHs;
    airCompressorHs = saved->airCompressorHs;
    // These two records are saved as health. The other eight are saved as hours, which
    // ProcessWearHealth converts, so it has to run after the hours are copied.
    wearingPart[kCarter].SetHealth(saved->carterHealth);
    wearingPart[kCoolingFan].SetHealth(saved->engineFanHealth);
    ProcessWearHealth();
}

void Engine::TurnContactOn() {
    isContactOn = true;
    sparkHeaterTimer = 0.0f;
}

// The stages come from the caller. Stage 1 cranks below running speed and stage 2 raises the
// target well above it: with a minimum of 400 rpm, 320 and then 1200. engineRPM follows, and
// ProcessVirtualRPM turns the engine on once it reaches idle. Stage 3 ends the attempt, whether or
// not the engine caught.
void Engine::StartEngine(int stage) {
    const float minToRun = specs ? specs->minRPMToRun : 0.0f;
    switch (stage) {
        case 1:
            isStarting = true;
            virtualEngineRPM = 0.8f * minToRun;
            if (vehicle && vehicle->battery) vehicle->battery->ProcessStartEngine();
            break;
        case 2:
            virtualEngineRPM = 3.0f * minToRun;
            break;
        case 3:
            isStarting = false;
            break;
        default:
            break;
    }
}

void Engine::StopEngine() {
    // Only a request: isOn drops and onTurnOff fires in the next ProcessVirtualRPM.
    isStopping = true;
    fuelRealTimeConsume = 0.0f;
}

void Engine::EngageBrakeEngine(bool value) {
    isEngineBrakeOn = value;
    CheckBrakeEngineStatus();
}

void Engine::CheckBrakeEngineStatus() {
    // Drag multiplies by this, so 1 means no extra braking; that is also the value without engine
    // data.
    engineBrakeMultiplier = isEngineBrakeOn && specs ? specs->engineBrakeMultiplier : 1.0f;
}

int Engine::GetPredictedRPM(float tractionWheelRPM, float differentialRatio, float currentGearRatio) const {
    // For example, 400 wheel rpm through ratios of 3.5 and 2 gives 2800. No state changes, so any
    // gear can be tried.
    return Truncate(tractionWheelRPM * differentialRatio * currentGearRatio);
}

// The inverse of the throttle target in ProcessVirtualRPM; keep the two in step. With idle 600,
// maximum 2100 and full speed at 80 % throttle, 1350 rpm is half the span and returns 0.4; there,
// 0.4 / 0.8 leads back to 1350.
float Engine::GetPredictedThrottleForRPM(int targetRPM) const {
    if (!specs) return 0.0f;
    const float idle = static_cast<float>(specs->RPMRalenti);
    const float span = specs->RPMMax - idle;
    if (span == 0.0f) return 0.0f;
    return Mathf::Clamp01((static_cast<float>(targetRPM) - idle) / span) * specs->throttlePercentToMaxRPM /
           100.0f;
}

// ProcessVirtualRPM runs before ProcessEngineRPM, so it sees engineRPM and axleEngineRPM from the
// previous step. The torques come after both, and fuel after the torques, so an empty tank stops
// the engine one step later.
void Engine::Process(float throttleInput, const GearBox& gearBox, const Clutch& clutch,
                     float differentialRatio) {
    const float dt = engine::Time::fixedDeltaTime();
    torqueMultiplierByPremiumFuel = vehicle->FuelPremiumLeft() > 0.0f ? 1.1f : 1.0f;
    ProcessThrottle(throttleInput, dt);
    ProcessClutchSync(clutch.clutchForRPM);
    ProcessVirtualRPM(clutch.clutchForRPM, gearBox.currentGear, dt);
    ProcessEngineRPM(vehicle->motion.tractionWheelRPM, clutch.clutchForRPM, differentialRatio, gearBox, dt);
    ProcessTorques(clutch.clutchForTorque, differentialRatio, gearBox, dt);
    ProcessSparkHeater(dt);
    ProcessFuel(dt);
    ProcessFluids(dt);
    NotifyChanges();
}

void Engine::ProcessThrottle(float throttleInput, float dt) {
    const EngineSpecs& s = specs ? *specs : NoSpecs();
    if (isStarting) {
        throttle = 0.0f;
    } else {
        // The clamped product is the share of the gap kept each step, so a larger throttleDelay
        // responds more slowly. With a share of 0.8, full pedal gives 0.2, then 0.36.
        float t = throttleInput + (throttle - throttleInput) * Mathf::Clamp01(dt * s.throttleDelay);
        // The smoothing alone would only approach zero; this cut gives the exact 0 that the
        // off-throttle branches test for.
        if (t < 0.01f) t = 0.0f;
        throttle = t;
    }
    speedElectronicLimitMod = 1.0f;
    // Any premium fuel percentage other than 0 switches the limiter off, as does having removed
    // it.
    if (vehicle->FuelPremiumPercent() == 0.0f && !isLimiterRemoved) {
        speedLimiterDiff = static_cast<float>(electronicSpeedLimit) - vehicle->motion.kmhRigidbody;
        // Full throttle up to 2 km/h below the limit, half at 1 km/h below, none at or above it.
        speedElectronicLimitMod = Mathf::Clamp01(speedLimiterDiff * 0.5f);
    }
    // The limited value is stored, so the next step's smoothing starts from it.
    throttle *= speedElectronicLimitMod;
}

// Each time the clutch leaves fully engaged (1) or fully open (0), the virtual speed is set once
// to the real one, so the engine does not jump to a stale value. For 1, 0.6, 0.3, 0, 0.4 this
// happens at 0.6 and at 0.4. The tests are exact, so the end positions must arrive as exactly 1
// and 0.
void Engine::ProcessClutchSync(float clutchForRPM) {
    if (clutchForRPM == 1.0f) {
        clutchRPMSyncReset0 = true;
    } else if (clutchRPMSyncReset0) {
        clutchRPMSyncReset0 = false;
        virtualEngineRPM = static_cast<float>(engineRPM);
    }
    if (clutchForRPM == 0.0f) {
        clutchRPMSyncReset1 = true;
    } else if (clutchRPMSyncReset1) {
        clutchRPMSyncReset1 = false;
        virtualEngineRPM = static_cast<float>(engineRPM);
    }
}

void Engine::TurnOn() {
    isOn = true;
    onTurnOn.Invoke();
}

// Moves the speed the engine would reach by itself, and owns the changes between running,
// starting, stopping and off. The amounts added to v are per physics step and are not multiplied
// by dt.
void Engine::ProcessVirtualRPM(float clutchForRPM, int currentGear, float dt) {
    const EngineSpecs& s = specs ? *specs : NoSpecs();
    const float idle = static_cast<float>(s.RPMRalenti);
    const float vs = static_cast<float>(s.virtualEngineRPMSmoothTarget);
    const bool coupledInGear = clutchForRPM == 1.0f && currentGear != 0;
    float& v = virtualEngineRPM;
    if (isOn) {
        if (throttle > 0.0f) {
            // How far between idle and RPMMax the throttle aims. With torque demand the aim is
            // RPMMax at any throttle, and the pedal only scales the acceleration.
            const float f = isThrottleTorqueDemand ? 1.0f
                            : s.throttlePercentToMaxRPM == 0.0f
                                ? 0.0f
                                : Mathf::Clamp01(throttle / (s.throttlePercentToMaxRPM / 100.0f));
            // Above the cut the speed is knocked down by a fixed amount however far the throttle
            // is open, so it bounces at the limit.
            if (v >= static_cast<float>(s.RPMCut)) {
                v -= s.virtualEngineRPMCutRetention;
                isVirtualEngineBrake = true;
            } else {
                const float target = idle + f * (s.RPMMax - idle);
                if (v < target) {
                    // a fades the push out within vs of the target, and b brings it back over the
                    // last vs below RPMMax. With vs 300 and RPMMax 2100, at 1950 rpm and full
                    // target both are 0.5, giving 0.75 instead of 0.5.
                    const float a = Mathf::Clamp01(Ratio(target - v, vs));
                    const float b = Mathf::Clamp01(Ratio(v - (s.RPMMax - vs), vs));
                    v += (a + (1.0f - a) * b) * torqueCurveGraph.Evaluate(v) * torqueMultiplierByPremiumFuel *
                         throttle * s.virtualEngineRPMAccel * WearPowerFactor();
                    isVirtualEngineBrake = false;
                    virtualEBPower = 0.0f;
                    // A coupled engine cannot run away from the wheels.
                    if (coupledInGear && v - static_cast<float>(axleEngineRPM) > 700.0f) v -= 80.0f;
                } else {
                    // Falls by the full retention when at least vs above the target, and
                    // proportionally less when closer, so it settles without overshooting into the
                    // climb.
                    v -= Mathf::Clamp01(Ratio(v - target, vs)) * s.virtualEngineRetention;
                    isVirtualEngineBrake = true;
                }
            }
        } else if (v < idle) {
            v += 15.0f;
            isVirtualEngineBrake = false;
            virtualEBPower = 0.0f;
        } else {
            v -= Mathf::Clamp01(Ratio(v - idle, vs)) * s.virtualEngineRetention;
            isVirtualEngineBrake = true;
            virtualEBPower = v - idle;
            // The mirror of the limit on throttle: wheels turning a coupled engine more than 700
            // rpm faster drag the virtual speed up.
            if (coupledInGear && static_cast<float>(axleEngineRPM) - v > 700.0f) v += 80.0f;
        }
        // Stalls the engine when the contact is off or the real speed, which the wheels can pull
        // down through the clutch, falls below running speed.
        if (!isContactOn || static_cast<float>(engineRPM) < s.minRPMToRun) isStopping = true;
    } else if (!isStarting) {
        // A truck rolling in gear turns the engine over without the starter.
        if (static_cast<float>(engineRPM) > s.minRPMToRun && isContactOn) TurnOn();
        if (v > 0.0f) {
            v -= s.virtualEngineRetention;
            isVirtualEngineBrake = true;
        } else {
            v = 0.0f;
            isVirtualEngineBrake = false;
        }
    } else if (engineRPM >= s.RPMRalenti) {
        // The starter has brought the engine to idle: cranking ends here without waiting for stage
        // 3.
        isStarting = false;
        TurnOn();
    }
    // The request stays up for just over 2 s, and an engine turned on in that time is turned off
    // again in the same step. onTurnOff fires only when the engine was on.
    if (isStopping) {
        if (isOn) {
            isOn = false;
            onTurnOff.Invoke();
        }
        stoppingTimer += dt;
        if (stoppingTimer > 2.0f) {
            isStopping = false;
            stoppingTimer = 0.0f;
        }
    }
}

void Engine::ProcessEngineRPM(int wheelRPM, float clutchForRPM, float differentialRatio,
                              const GearBox& gearBox, float dt) {
    const float wheelTarget =
        Nearest(static_cast<float>(wheelRPM) * differentialRatio * gearBox.currentRatio);
    // At a step of 0.02 s the axle speed closes 0.3 of the gap: from 1000 towards 1500 it goes to
    // 1150.
    axleEngineRPM = Truncate(Mathf::Lerp(static_cast<float>(axleEngineRPM), wheelTarget, 15.0f * dt));
    // In neutral the wheels have no say: engineRPM follows the virtual speed alone, and
    // engineBrakeInertia keeps its last value.
    if (gearBox.currentGear == 0) {
        engineRPM = Truncate(Mathf::Lerp(static_cast<float>(engineRPM), virtualEngineRPM, 5.0f * dt));
        return;
    }
    // An open clutch gives the virtual speed and a closed one the axle speed; half engaged, 1200
    // and 1600 give 1400.
    const float blend =
        Nearest(virtualEngineRPM +
                Mathf::Clamp01(clutchForRPM) * (static_cast<float>(axleEngineRPM) - virtualEngineRPM));
    engineRPM = Truncate(Mathf::Lerp(static_cast<float>(engineRPM), blend, 8.0f * dt));
    // Drag grows while the wheels are pulling the engine up, as after a downshift: a gap of 300
    // rpm gives a factor of 8, and 600 or more gives 15. With the engine brake on it stays at 1.
    engineBrakeInertia =
        isEngineBrakeOn ? 1.0f
                        : 1.0f + 14.0f * Mathf::Clamp01((blend - static_cast<float>(engineRPM)) / 600.0f);
}

// Must be called before engineStatus is overwritten, since it detects the change between driving
// and braking. After it the virtual and real speeds match, so Drag starts from zero and builds up
// from there.
void Engine::Resynchronise(EngineStatus from) {
    if (engineStatus == from) virtualEngineRPM = static_cast<float>(engineRPM);
}

// k is the caller's fade between 0 and 1. The last factor reaches full drag when the engine turns
// 800 rpm above its virtual speed; 400 gives half. The absolute ratio keeps the result from
// changing sign with a negative gear ratio.
float Engine::Drag(float k, float clutchForTorque, float gearRatio) const {
    const float rpm = static_cast<float>(engineRPM);
    const float retention = specs ? specs->Retention : 0.0f;
    return PartCurves::Factor(retentionCurveGraph, rpm) * clutchForTorque * retention * k *
           std::fabs(gearRatio) * engineBrakeInertia * engineBrakeMultiplier *
           Mathf::Clamp01((rpm - virtualEngineRPM) / 800.0f);
}

// Worn rings and a worn air filter multiply: 0.9 and 0.8 leave 0.72. The same factor slows the
// climb in ProcessVirtualRPM and cuts the torque at the wheels.
float Engine::WearPowerFactor() const {
    const float rings = wearingPart[kRings].WearFactor(kRingsPowerGraph, wearingPart[kRings].health);
    const float airFilter =
        specs ? PartCurves::Factor(specs->airFilterHealthPowerModifier, wearingPart[kAirFilter].health)
              : 1.0f;
    return rings * airFilter;
}

// Picks one case from the throttle and from the axle speed compared with idle, cut and virtual
// speed. The branch order counts: the rev cut is tested before the comparisons with the virtual
// speed, so it wins over pulling. Except while cranking, at least one of motorTorque and
// brakeTorque is zero.
void Engine::ProcessTorques(float clutchForTorque, float differentialRatio, const GearBox& gearBox,
                            float dt) {
    const EngineSpecs& s = specs ? *specs : NoSpecs();
    const float idle = static_cast<float>(s.RPMRalenti);
    const float smooth = s.engineRPMSmoothTarget;
    const float a = static_cast<float>(axleEngineRPM);
    const float torque = torqueCurveGraph.Evaluate(static_cast<float>(engineRPM));
    const float p = torqueMultiplierByPremiumFuel;
    const float g = gearBox.currentRatio;
    const float k = clutchForTorque;
    const float d = differentialRatio;
    const float wear = WearPowerFactor();
    if (isOn) {
        if (throttle <= 0.0f) {
            if (a > idle) {  // engine brake off throttle
                Resynchronise(EngineStatus::MotorTorque);
                engineStatus = EngineStatus::BrakeTorque;
                motorTorque = 0.0f;
                // The braking fades out towards idle: with idle 600 and a smoothing range of 300,
                // an axle speed of 750 gives half.
                brakeTorque = Drag(Mathf::Clamp01(Ratio(a - idle, smooth)), k, g);
            } else {  // idle hold
                Resynchronise(EngineStatus::BrakeTorque);
                engineStatus = EngineStatus::MotorTorque;
                // A fifth of the torque at this speed, without any pedal, keeps a truck in gear
                // rolling at idle.
                motorTorque = torque * p * 0.2f * g * k * d * wear;
                brakeTorque = 0.0f;
            }
        } else if (a >= static_cast<float>(s.RPMCut)) {  // rev cut
            engineStatus = EngineStatus::BrakeTorque;
            motorTorque = 0.0f;
            brakeTorque = Drag(Mathf::Clamp01(Ratio(a - virtualEngineRPM, smooth)), k, g);
        } else if (throttle < 0.1f && a < idle) {  // creep
            engineStatus = EngineStatus::MotorTorque;
            // Blended in slowly, 0.6 % of the gap per step of 0.02 s, so a light touch of the
            // pedal moves the truck off gently.
            motorTorque = Mathf::Lerp(motorTorque, torque * p * g * k * d * 0.2f, 0.3f * dt) * wear;
            brakeTorque = 0.0f;
        } else if (virtualEngineRPM == a) {  // balanced
            engineStatus = EngineStatus::Nothing;
            motorTorque = 0.0f;
            brakeTorque = 0.0f;
        } else if (virtualEngineRPM < a) {  // overrun
            Resynchronise(EngineStatus::MotorTorque);
            engineStatus = EngineStatus::BrakeTorque;
            motorTorque = 0.0f;
            brakeTorque = Drag(Mathf::Clamp01(Ratio(a - virtualEngineRPM, smooth)), k, g);
        } else {  // pulling
            Resynchronise(EngineStatus::BrakeTorque);
            engineStatus = EngineStatus::MotorTorque;
            // Uses the virtual speed after the resynchronisation above, so the pull starts from
            // the real engine speed when braking has just ended.
            const float pull = Mathf::Clamp01(Ratio(virtualEngineRPM - a, smooth));
            // Keeps pull available near the top, where the gap to the virtual speed narrows. With
            // a range of 400 and RPMMax 2100, an axle at 1900 and a virtual speed of 2000 give
            // pull 0.25 and top 0.5, together 0.625.
            const float top = Mathf::Clamp01(Ratio(a - (s.RPMMax - smooth), smooth));
            motorTorque = (pull + (1.0f - pull) * top) * torque * p * g * k * d * throttle * wear;
            brakeTorque = 0.0f;
        }
    } else if (isStarting) {  // cranking: drag and status stay
        // The starter gives a twentieth of the torque, which reaches the wheels if a gear is in
        // and the clutch is engaged.
        motorTorque = torque * p * 0.05f * g * k * d * wear;
    } else {  // dead engine
        Resynchronise(EngineStatus::MotorTorque);
        engineStatus = EngineStatus::BrakeTorque;
        motorTorque = 0.0f;
        // Measured from zero rather than idle, so the drag of a dead engine fades out as the truck
        // comes to a stop.
        brakeTorque = Drag(Mathf::Clamp01(Ratio(a, smooth)), k, g);
    }
}

void Engine::ProcessFuel(float dt) {
    if (!isOn) {
        fuelRealTimeConsume = 0.0f;
        return;
    }
    if (vehicle->FuelLeft() <= 0.0f) {
        isStopping = true;
        return;
    }
    const EngineSpecs& s = specs ? *specs : NoSpecs();
    const float rpm = static_cast<float>(engineRPM);
    // A small base flow covers idling without throttle; with idle at 600 it applies below 660 rpm.
    const float idle = static_cast<float>(s.RPMRalenti) * 1.1f > rpm ? 0.001f : 0.0f;
    const float premium = vehicle->FuelPremiumLeft() > 0.0f ? 0.8f : 1.0f;
    // Without idle flow, throttle 0.5, a consumption factor of 20 and 1500 rpm give 0.015 per
    // second before the filter and map factors, or 0.012 on premium fuel.
    const float flow = PartCurves::Factor(s.airFilterHealthConsumeModifier, wearingPart[kAirFilter].health) *
                       (idle + premium * throttle * s.fuelConsumeFactor * rpm * 0.000001f) *
                       static_cast<float>(vehicle->mapScale);
    // Kept as a rate per second; only the tank subtraction is multiplied by dt.
    fuelRealTimeConsume = flow;
    *vehicle->fuelLeft -= flow * dt;
    // The premium store is optional. It drains at a quarter of the flow and is held between 0 and
    // 40, while the main tank is not clamped and relies on the empty check above.
    if (vehicle->fuelPremiumLeft) {
        *vehicle->fuelPremiumLeft = Mathf::Clamp(*vehicle->fuelPremiumLeft - 0.25f * flow * dt, 0.0f, 40.0f);
    }
}

// Recomputes health from accumulated hours and each part's useful life. Carter and cooling fan are
// left out because their health is held directly, not as hours.
void Engine::ProcessWearHealth() {
    const GameOptions& o = vehicle->Options();
    const float oilLife = lubricantSpecs ? static_cast<float>(lubricantSpecs->usefulLife) : 0.0f;
    wearingPart[kLubricant].SetHoursHealth(lubricantHs, oilLife);
    wearingPart[kAirFilter].SetHoursHealth(airFilterHs, o.airFilterUL);
    wearingPart[kRings].SetHoursHealth(ringsHs, o.ringsUL);
    wearingPart[kRadiator].SetHoursHealth(radiatorHs, o.radiatorUL);
    wearingPart[kAlternator].SetHoursHealth(alternatorHs, o.alternatorUL);
    wearingPart[kWaterPump].SetHoursHealth(waterPumpHs, o.waterPumpUL);
    wearingPart[kConnectingRods].SetHoursHealth(bielasHs, o.connectingRodsUL);
    wearingPart[kAirCompressor].SetHoursHealth(airCompressorHs, o.airCompressorUL);
}

// Called at the end of each step, after wear and levels have been updated, so listeners get the
// values of that step. The two fluid levels are rounded to whole numbers first, the health values
// are not rounded here.
void Engine::NotifyChanges() {
    OnAirFilterHealthChanged.Invoke(RecordHealth(kAirFilter));
    OnRadiatorHealthChanged.Invoke(RecordHealth(kRadiator));
    OnAlternatorHealthChanged.Invoke(RecordHealth(kAlternator));
    OnCoolingFanHealthChanged.Invoke(RecordHealth(kCoolingFan));
    OnWaterPumpHealthChanged.Invoke(RecordHealth(kWaterPump));
    OnCarterHealthChanged.Invoke(RecordHealth(kCarter));
    OnRingsHealthChanged.Invoke(RecordHealth(kRings));
    OnConnectingRodsHealthChanged.Invoke(RecordHealth(kConnectingRods));
    OnAirCompressorHealthChanged.Invoke(RecordHealth(kAirCompressor));
    OnLubricantHealthChanged.Invoke(RecordHealth(kLubricant));
    OnLubricantLevelChanged.Invoke(engine::RoundHalfEven(lubricantLevel));
    OnCoolantLevelChanged.Invoke(engine::RoundHalfEven(refrigerantLevel));
}

}  // namespace game
