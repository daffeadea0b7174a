#include "game/truck/PlayerDriveAssist.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StableSort.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/truck/Clutch.h"
#include "game/truck/Differential.h"
#include "game/truck/Engine.h"
#include "game/truck/GearBox.h"
#include "game/truck/PowertrainContext.h"

namespace game {

using engine::Mathf;

namespace {

// Below the reverse limit the throttle fades out over this many rpm.
constexpr float kReverseFadeRPM = 500.0f;
// Bias of the start's slip, per s, added while the truck rolls against the gear it starts in.
constexpr float kRollBackBite = 1500.0f;
// Throttle, per s, added to a start while the truck rolls against its gear.
constexpr float kRollBackThrottle = 1.0f;
// A reverse start: once the truck backs faster than this, km/h, the clutch comes fully in from
// kSettleAfter s into the engagement over kSettleSeconds s.
constexpr float kUnderWayKmh = 2.0f;
constexpr float kSettleAfter = 1.0f;
constexpr float kSettleSeconds = 1.4f;

float FixedDt() {
    return engine::Time::fixedDeltaTime();
}

float IdleRPM(const Engine& engine) {
    return engine.specs ? static_cast<float>(engine.specs->RPMRalenti) : 0.0f;
}

float MaxRPM(const Engine& engine) {
    return engine.specs ? engine.specs->RPMMax : 0.0f;
}

// The first prediction whose engine speed stays below `limit`, lowest gear first.
const GearPrediction* FirstBelow(const std::vector<GearPrediction>& predictions, int limit) {
    for (const GearPrediction& p : predictions) {
        if (p.predictedRPM < limit) return &p;
    }
    return nullptr;
}

}  // namespace

void AccelWindow::push_back(const AccelSample& sample) {
    if (size_ == ring_.size()) {
        // Full: a ring twice the size, oldest first.
        std::vector<AccelSample> grown(std::max<size_t>(16, ring_.size() * 2));
        for (size_t i = 0; i < size_; ++i) grown[i] = (*this)[i];
        ring_.swap(grown);
        head_ = 0;
    }
    ring_[(head_ + size_) % ring_.size()] = sample;
    ++size_;
}

void AccelWindow::pop_front() {
    if (size_ == 0) return;
    head_ = (head_ + 1) % ring_.size();
    --size_;
}

PlayerDriveAssist::PlayerDriveAssist() {
    drivingMode = {
        DrivingMode{"Eco", DrivingType::Eco, 0.5f, 1000, 1600, 1000, 400, 0.1f, 60.0f, 0.0f},
        DrivingMode{"Sport", DrivingType::Sport, 1.0f, 1200, 1900, 1200, 350, 0.1f, 60.0f, 0.0f},
    };
    smoothAccelCurve = engine::AnimationCurve::Constant(0.0f, 150.0f, 4.0f);
}

void PlayerDriveAssist::Setup(PowertrainContext& truck) {
    vehicle = &truck;
    avgForwardSlipTractionTimeInterval = 0.3f;
    const float rpmMax = truck.engine ? MaxRPM(*truck.engine) : 0.0f;
    emergencyClimbModeRPMLimit = static_cast<int>(std::trunc(0.9f * rpmMax));
    for (DrivingMode& mode : drivingMode)
        mode.reverseRPMLimit = rpmMax * mode.reverseRPMLimitPercentage / 100.0f;
    // Taken once: a later set-up (a gearbox swap) with a trailer coupled would otherwise keep the
    // trailer's raised start speed as the base.
    if (baseRpmFirstGear.size() != drivingMode.size()) {
        baseRpmFirstGear.clear();
        for (const DrivingMode& mode : drivingMode) baseRpmFirstGear.push_back(mode.rpmTargetFirstGear);
    }
}

const DrivingMode& PlayerDriveAssist::CurrentMode() const {
    static const DrivingMode fallback;
    if (drivingMode.empty()) return fallback;
    const int index = std::clamp(selectedDrivingMode, 0, static_cast<int>(drivingMode.size()) - 1);
    return drivingMode[static_cast<size_t>(index)];
}

int PlayerDriveAssist::StartTargetRPM(int gear) const {
    const DrivingMode& mode = CurrentMode();
    if (gear >= 0) return mode.rpmTargetFirstGear;
    // The fade takes the throttle from full to nothing over the last kReverseFadeRPM below the limit;
    // halfway down it the engine still gains speed with the pedal held.
    const int cap = static_cast<int>(mode.reverseRPMLimit - kReverseFadeRPM * 0.5f);
    return std::min(mode.rpmTargetFirstGear, cap);
}

void PlayerDriveAssist::StopRoutine(engine::Coroutine& routine) {
    if (routine) {
        StopCoroutine(routine);
        routine = {};
    }
}

void PlayerDriveAssist::RaiseGearSwitchedSound() const {
    const GearBox& box = *vehicle->gearBox;
    if (!box.specs || !box.specs->isAutomatic) GearSwitchedSound.Invoke();
}

void PlayerDriveAssist::Process() {
    if (!vehicle || !vehicle->engine || !vehicle->gearBox) return;
    const DriverInputs& in = vehicle->inputs;
    const GearBox& box = *vehicle->gearBox;
    const bool cruise = isCruiseControlOn;
    const bool digital = in.IsThrottleDigital() || in.IsBrakeDigital();
    const bool busyFromStandstill = isGearboxBusy && (box.isInFirstGear || box.isInReverse);
    const bool holdingStart = isThrottleTargetingToFirstGear;
    isThrottlePassedThrough = false;
    switch (box.mode) {
        case GearboxMode::Auto:
            if (digital) {
                ProcessAcceleration();
                if (in.IsThrottleDigital() || in.IsTouch() || cruise) {
                    ProcessTrottle();
                } else {
                    ProcessDriveMode();
                    if (holdingStart || isBypassThrottle) {
                        ProcessTrottle();
                    } else {
                        PassThrottleThrough();
                    }
                }
                if (in.IsBrakeDigital() || in.IsTouch()) {
                    ProcessBrake();
                } else {
                    brake = in.brakeInput;
                }
            } else {
                ProcessDriveMode();
                if (busyFromStandstill || cruise) ProcessAcceleration();
                if (holdingStart || isBypassThrottle || cruise) {
                    ProcessTrottle();
                } else {
                    PassThrottleThrough();
                }
                brake = in.brakeInput;
            }
            ProcessSlip();
            ProcessAttackAngle();
            ProcessGearboxAutomatic();
            break;
        case GearboxMode::Secuential:
            if (digital) {
                ProcessAcceleration();
                if (in.IsThrottleDigital() || cruise || holdingStart) {
                    ProcessTrottle();
                } else {
                    PassThrottleThrough();
                }
                if (in.IsBrakeDigital()) {
                    ProcessBrake();
                } else {
                    brake = in.brakeInput;
                }
            } else {
                if (busyFromStandstill || cruise) ProcessAcceleration();
                if (holdingStart || cruise) {
                    ProcessTrottle();
                } else {
                    PassThrottleThrough();
                }
                brake = in.brakeInput;
            }
            ProcessGearboxSecuential();
            break;
        case GearboxMode::H:
            if (cruise) {
                brake = in.brakeInput;
                clutch = in.clutchInput;
                ProcessAcceleration();
                ProcessTrottle();
            } else {
                BypassDriveAssist(true, true, true);
            }
            break;
    }
    ProcessCruiseControl();
}

void PlayerDriveAssist::PassThrottleThrough() {
    const DriverInputs& in = vehicle->inputs;
    throttle = in.throttleInput;
    isThrottlePassedThrough = in.throttleType == InputType::Analog && !in.IsTouch();
}

void PlayerDriveAssist::BypassDriveAssist(bool bpThrottle, bool bpBrake, bool bpClutch) {
    const DriverInputs& in = vehicle->inputs;
    if (bpThrottle) PassThrottleThrough();
    if (bpBrake) brake = in.brakeInput;
    if (bpClutch) clutch = in.clutchInput;
}

void PlayerDriveAssist::ProcessAcceleration() {
    const DriverInputs& in = vehicle->inputs;
    const TruckMotion& motion = vehicle->motion;
    const float dt = FixedDt();
    // Braking changes the deceleration quickly; otherwise the reading is smoothed by speed.
    const float rate =
        in.brakeInput != 0.0f ? dt * 10.0f : dt * smoothAccelCurve.Evaluate(motion.kmhRigidbody);
    smoothedAccel += (motion.acceleration - smoothedAccel) * Mathf::Clamp01(rate);
    accelerationForTelemetry = smoothedAccel;
    acceleration = motion.tractionWheelRPM < 0 ? -smoothedAccel : smoothedAccel;
    accelerationForThrottle = vehicle->gearBox->isInReverse ? -smoothedAccel : smoothedAccel;
    if (acceleration > -0.01f && acceleration < 0.01f) acceleration = 0.0f;

    const double now = engine::Time::fixedTimeAsDouble();
    accelWindow.push_back({now, acceleration});
    while (!accelWindow.empty() && now - accelWindow.front().time > avgAccelerationWindowDuration) {
        accelWindow.pop_front();
    }
    float sum = 0.0f;
    for (size_t i = 0; i < accelWindow.size(); ++i) sum += accelWindow[i].accel;
    avgAccelerationWindow = accelWindow.empty() ? 0.0f : sum / static_cast<float>(accelWindow.size());
}

void PlayerDriveAssist::ProcessSlip() {
    avgForwardSlipTractionAccum += vehicle->motion.averageForwardSlipTraction;
    ++avgForwardSlipTractionSamplesQty;
    avgForwardSlipTractionTimeLeft -= FixedDt();
    if (avgForwardSlipTractionTimeLeft > 0.0f) return;
    avgForwardSlipTraction =
        avgForwardSlipTractionAccum / static_cast<float>(avgForwardSlipTractionSamplesQty);
    if (vehicle->gearBox->isInReverse) avgForwardSlipTraction = -avgForwardSlipTraction;
    avgForwardSlipTractionAccum = 0.0f;
    avgForwardSlipTractionSamplesQty = 0;
    avgForwardSlipTractionTimeLeft = avgForwardSlipTractionTimeInterval;
}

bool PlayerDriveAssist::CheckLimitingShiftByTractionSlip() const {
    return avgForwardSlipTraction > CurrentMode().maxSlipTractionForShift &&
           vehicle->inputs.throttleInput > 0.0f;
}

void PlayerDriveAssist::ProcessAttackAngle() {
    attackAngle = vehicle->motion.frontalTilt;
}

float PlayerDriveAssist::PredictionWheelRPM(const TruckMotion& motion) {
    // Locked or spinning driven wheels say nothing of the gear the road speed wants: the gears are
    // then predicted from the road.
    const float road = motion.kmhRigidbody;
    const bool slipping = std::fabs(motion.kmhTractionWheel - road) > std::max(kSlipKmh, kSlipShare * road);
    return slipping ? motion.roadWheelRPM : static_cast<float>(motion.tractionWheelRPM);
}

void PlayerDriveAssist::PredictGears() {
    const Engine& eng = *vehicle->engine;
    const GearBox& box = *vehicle->gearBox;
    const float wheelRPM = PredictionWheelRPM(vehicle->motion);
    const float finalRatio = vehicle->differential ? vehicle->differential->Ratio() : 0.0f;
    predictedGearsForward.clear();
    for (size_t i = 0; i < box.globalGearsRatios.size(); ++i) {
        const float ratio = box.globalGearsRatios[i];
        predictedGearsForward.push_back(
            {static_cast<int>(i) + 1, ratio, eng.GetPredictedRPM(wheelRPM, finalRatio, ratio)});
    }
    // Every step: StableSort, as std::stable_sort did, without taking a buffer from the heap.
    engine::StableSort(predictedGearsForward.begin(), predictedGearsForward.end(),
                       [](const GearPrediction& a, const GearPrediction& b) { return a.ratio > b.ratio; });
    predictedGearsReverse.clear();
    predictedGearsReverse.push_back(
        {1, box.reverseGearRatio, eng.GetPredictedRPM(wheelRPM, finalRatio, box.reverseGearRatio)});
}

void PlayerDriveAssist::ProcessGearboxAutomatic() {
    const Engine& eng = *vehicle->engine;
    const GearBox& box = *vehicle->gearBox;
    const float dt = FixedDt();
    if (!eng.isOn) {
        if (!box.isInDeathPoint) ShiftToDeathPoint();
    } else {
        PredictGears();
        if (timerNextGearDown > 0.0f) {
            timerNextGearDown -= dt;
        } else {
            timerNextGearDown = 0.0f;
            isReadyForNextGearDown = true;
        }
        switch (box.autoSelection) {
            case AutoGearBoxSelection::Neutral:
                if (!box.isInDeathPoint) ShiftToDeathPoint();
                break;
            case AutoGearBoxSelection::NotAutomatic:
                break;
            case AutoGearBoxSelection::Reverse:
                ProcessReverseSelection(IdleRPM(eng), eng.RPM());
                break;
            case AutoGearBoxSelection::Forward:
                ProcessForwardSelection(IdleRPM(eng), eng.RPM(), vehicle->inputs.throttleInput);
                break;
        }
    }
    // Standing in first with the clutch pressed and no throttle: back to neutral after 2 s.
    if (box.currentGlobalGear == 1 && clutch == 1.0f && throttle == 0.0f) {
        timerShiftToFirstGearAutomatic += dt;
        if (timerShiftToFirstGearAutomatic > 2.0f) ShiftToDeathPoint();
    } else {
        timerShiftToFirstGearAutomatic = 0.0f;
    }
}

void PlayerDriveAssist::ProcessReverseSelection(float idle, float rpm) {
    const GearBox& box = *vehicle->gearBox;
    const DrivingMode& mode = CurrentMode();
    const float shiftTime = box.specs ? box.specs->shiftTime : 0.0f;
    const float cap = 0.9f * MaxRPM(*vehicle->engine);
    if (attackAngle < -0.25f) {
        const float raised = std::trunc(static_cast<float>(mode.rpmShiftUp) * 1.2f);
        rpmShiftModByAttackAngle = static_cast<int>(Mathf::Clamp(raised, 0.0f, cap));
        shiftTimeAttackAngle = shiftTime * 0.6f;
    } else {
        rpmShiftModByAttackAngle = mode.rpmShiftUp;
        shiftTimeAttackAngle = shiftTime;
    }
    if (box.isInDeathPoint) {
        if (throttle > 0.0f && !isGearboxBusy) {
            const int predicted =
                predictedGearsReverse.empty() ? 0 : predictedGearsReverse.front().predictedRPM;
            if (predicted < rpmShiftModByAttackAngle) {
                shiftToFirstGearAutomaticRoutine = StartCoroutine(ShiftToFirstGearAutomatic(-1));
            } else {
                shiftUpAutomaticRoutine = StartCoroutine(ShiftUpAutomatic());
            }
        }
    } else if (box.currentGear > 0) {
        StartCoroutine(ShiftToDeathPointWithDelay());
    } else if (box.isInReverse && rpm < idle) {
        ShiftToDeathPoint();
    }
}

void PlayerDriveAssist::ProcessForwardSelection(float idle, float rpm, float throttleIn) {
    const Engine& eng = *vehicle->engine;
    const GearBox& box = *vehicle->gearBox;
    const DrivingMode& mode = CurrentMode();
    const float shiftTime = box.specs ? box.specs->shiftTime : 0.0f;
    shiftTimeAttackAngle = shiftTime;
    if (attackAngle > 0.25f) {  // climbing: rev higher before shifting up
        const int base = isUpRevingForCompensateAccel ? mode.rpmShiftUp + 850 : mode.rpmShiftUp;
        const float raised = std::trunc(static_cast<float>(base) * 1.2f);
        rpmShiftModByAttackAngle = static_cast<int>(Mathf::Clamp(raised, 0.0f, 0.9f * MaxRPM(eng)));
        if (!box.specs || !box.specs->isAutomatic) shiftTimeAttackAngle = shiftTime * 0.6f;
    } else {
        rpmShiftModByAttackAngle = mode.rpmShiftUp;
    }
    const float shiftRPM = static_cast<float>(rpmShiftModByAttackAngle);
    if (box.isInDeathPoint) {
        const int first = predictedGearsForward.empty() ? 0 : predictedGearsForward.front().predictedRPM;
        if (first < rpmShiftModByAttackAngle && throttle > 0.0f && !isGearboxBusy) {
            shiftToFirstGearAutomaticRoutine = StartCoroutine(ShiftToFirstGearAutomatic(1));
        }
        return;
    }
    if (box.isInReverse) {
        StartCoroutine(ShiftToDeathPointWithDelay());
        return;
    }
    if (rpm < idle) {
        ShiftToDeathPoint();
        return;
    }
    if (isGearboxBusy) return;
    // Wheels spinning hold the shift up, but not an engine at its limit: a higher gear is what ends
    // the spin there.
    const bool mayShiftUp = !box.isInLastGear && !emergencyClimbMode && !CheckLimitingShiftByTractionSlip();
    const bool wantsShiftUp = (rpm > shiftRPM && throttle > 0.0f) || rpm > MaxRPM(eng);
    if (mayShiftUp && wantsShiftUp) {
        shiftUpAutomaticRoutine = StartCoroutine(ShiftUpAutomatic());
        return;
    }
    if (!isReadyForNextGearDown) return;
    const float kmh = vehicle->motion.kmhSpeedometre;
    if (eng.isEngineBrakeOn && rpm < static_cast<float>(rpmShiftDownBrakeEngine) && throttleIn == 0.0f &&
        kmh > 15.0f) {
        shiftDownAutomaticRoutine = StartCoroutine(ShiftDownAutomatic());
    } else if (rpm < static_cast<float>(mode.rpmShiftDown - 75) && !box.isInFirstGear && throttleIn > 0.0f) {
        // Lugging under throttle: shift down only when the truck is not gaining speed.
        if (avgAccelerationWindow < mode.accelTarget / 5.0f) {
            shiftDownAutomaticRoutine = StartCoroutine(ShiftDownAutomatic());
            isUpRevingForCompensateAccel = true;
        } else {
            isReadyForNextGearDown = false;
            timerNextGearDown = 2.0f;
        }
    } else if (rpm < static_cast<float>(mode.rpmShiftDown) && !box.isInFirstGear && throttleIn == 0.0f &&
               kmh > 15.0f) {
        shiftDownAutomaticRoutine = StartCoroutine(ShiftDownAutomatic());
    }
}

void PlayerDriveAssist::ProcessGearboxSecuential() {
    const Engine& eng = *vehicle->engine;
    const GearBox& box = *vehicle->gearBox;
    if (timerConfirmGearSecuential > 0.0f) timerConfirmGearSecuential -= FixedDt();
    if (!eng.isOn || !(eng.RPM() < 0.9f * IdleRPM(eng))) return;
    // About to stall in first or reverse: press the clutch and start again.
    StopRoutine(shiftToFirstGearSecuentialRoutine);
    StopRoutine(confirmedShiftGearRoutine);
    StopRoutine(shiftToDeathPointSecuentialRoutine);
    StopRoutine(cancelStartFromFirstGearRoutine);
    if (box.isInReverse) {
        shiftToFirstGearSecuentialRoutine = StartCoroutine(ShiftToFirstGearSecuential(-1));
    } else if (box.isInFirstGear) {
        shiftToFirstGearSecuentialRoutine = StartCoroutine(ShiftToFirstGearSecuential(1));
    }
}

void PlayerDriveAssist::ShiftSecuential(int value) {
    StopRoutine(confirmedShiftGearRoutine);
    StopRoutine(shiftToFirstGearSecuentialRoutine);
    confirmedShiftGearRoutine = StartCoroutine(ConfirmedShiftGear(value));
}

void PlayerDriveAssist::StartShiftToDeathPointSecuential() {
    shiftToDeathPointSecuentialRoutine = StartCoroutine(ShiftToDeathPointSecuential());
}

void PlayerDriveAssist::ShiftToDeathPoint() {
    StopRoutine(shiftToFirstGearAutomaticRoutine);
    StopRoutine(shiftUpAutomaticRoutine);
    StopRoutine(shiftDownAutomaticRoutine);
    vehicle->gearBox->SwitchToGear(0);
    clutch = 0.0f;
    isBypassThrottle = false;
    isThrottleTargetingToFirstGear = false;
    isGearboxBusy = false;
    emergencyClimbMode = false;
    isUpRevingForCompensateAccel = false;
    isReadyForNextGearDown = true;
}

engine::Routine PlayerDriveAssist::ReleaseClutch(float speed) {
    while (clutch > 0.0f) {
        clutch = std::max(0.0f, clutch - speed * FixedDt());
        co_await engine::WaitForFixedUpdate();
    }
    isGearboxBusy = false;
}

engine::Routine PlayerDriveAssist::ShiftToFirstGearAutomatic(int gear) {
    return EngageClutchFromStandstill(gear, true);
}

engine::Routine PlayerDriveAssist::ShiftToFirstGearSecuential(int gear) {
    return EngageClutchFromStandstill(gear, false);
}

engine::Routine PlayerDriveAssist::EngageClutchFromStandstill(int gear, bool automatic) {
    GearBox& box = *vehicle->gearBox;
    const Engine& eng = *vehicle->engine;
    const DriverInputs& in = vehicle->inputs;
    if (automatic) isUpRevingForCompensateAccel = false;
    timerShiftingToFirstGear = 0.0f;
    modThrottleByTime = 0.0f;
    isShiftingToFirstGear = true;
    isGearboxBusy = true;
    clutch = 1.0f;
    co_await engine::WaitForEndOfFrame();
    if (automatic) {
        box.SwitchToGear(gear);
        RaiseGearSwitchedSound();
    } else if (box.currentGlobalGear != gear) {
        box.SwitchToGear(gear);
    }
    while (eng.RPM() < static_cast<float>(StartTargetRPM(gear)) || (!automatic && in.throttleInput == 0.0f)) {
        if (automatic && in.throttleInput == 0.0f) {
            ShiftToDeathPoint();
            co_return;
        }
        co_await engine::NextFrame();
    }
    isThrottleTargetingToFirstGear = true;
    float bias = 0.0f;
    // The engagement runs from 1 (the disc just touching) to 0 (released) over the clutch's working
    // travel: held in the travel above the bite point, a start would never move the truck.
    const float bite = vehicle->clutch ? vehicle->clutch->BitePedal() : 1.0f;
    float engagement = 1.0f;
    while (engagement > 0.1f) {
        const float dt = FixedDt();
        timerShiftingToFirstGear += dt;
        // Reverse pulls away as briskly as first gear: at a third of the target the clutch slipped
        // for up to 5 s before the wheels caught up with the engine.
        const float target = CurrentMode().accelTarget;
        const float speed = vehicle->motion.kmhRigidbodyWSign;
        const bool rollingAgainst = (gear == 1 && speed < 0.0f) || (gear == -1 && speed > 0.0f);
        const float over = rollingAgainst ? 0.0f : std::min(std::max(acceleration - target, 0.0f), 1.0f);
        bias = automatic ? std::min(bias + dt * 200.0f, 500.0f) : std::min(bias + dt * 60.0f, 100.0f);
        // Rolling back down a grade, the slip against the wheels turning the wrong way would hold the
        // clutch open and let a loaded truck roll on: the clutch bites harder until the roll stops.
        if (rollingAgainst) bias = std::min(bias + dt * kRollBackBite, 4.0f * kRollBackBite);
        const float divisor = bias + eng.virtualEngineRPM;
        const float slip =
            divisor == 0.0f
                ? 0.0f
                : Mathf::Clamp01((eng.virtualEngineRPM - std::max(0.0f, eng.AxleRPM())) / divisor);
        // Closes as engine and wheels meet, opens when the truck pulls harder than the target. Once
        // a reversing truck is under way, the clutch comes fully in within a couple of seconds however
        // hard it pulls: reverse is short and pulls hard, and would otherwise slip on and on.
        const bool underWay = gear < 0 && speed < -kUnderWayKmh;
        const float settle =
            underWay ? Mathf::Clamp01((timerShiftingToFirstGear - kSettleAfter) / kSettleSeconds) : 0.0f;
        engagement = Mathf::Clamp01(Mathf::Clamp(-0.1f * modThrottleByTime, -0.4f, 0.0f) + over + slip) *
                     (1.0f - settle);
        clutch = engagement * bite;
        if (in.throttleInput == 0.0f) {
            if (automatic) {
                ShiftToDeathPoint();
            } else {
                cancelStartFromFirstGearRoutine = StartCoroutine(CancelStartFromFirstGear(gear));
            }
            co_return;
        }
        if (engagement < 0.4f) isThrottleTargetingToFirstGear = false;
        co_await engine::WaitForFixedUpdate();
    }
    clutch = 0.0f;
    isGearboxBusy = false;
    isShiftingToFirstGear = false;
    timerShiftingToFirstGear = 0.0f;
}

void PlayerDriveAssist::EngageReverseBelow(int limit) {
    if (predictedGearsReverse.empty()) return;
    const GearPrediction* chosen = FirstBelow(predictedGearsReverse, limit);
    vehicle->gearBox->SwitchToGear(-(chosen ? chosen->gearIndex : predictedGearsReverse.front().gearIndex));
}

engine::Routine PlayerDriveAssist::ShiftUpAutomatic() {
    GearBox& box = *vehicle->gearBox;
    StopRoutine(shiftUpAutomaticRoutine);
    StopRoutine(shiftDownAutomaticRoutine);
    isReadyForNextGearDown = false;
    isGearboxBusy = true;
    isBypassThrottle = true;
    timerNextGearDown = 3.0f;
    isUpRevingForCompensateAccel = false;
    while (throttle > 0.0f || clutch < 1.0f) {
        throttle = Mathf::Clamp01(throttle - 5.0f * FixedDt());
        clutch = Mathf::Clamp01(clutch + 5.0f * FixedDt());
        co_await engine::WaitForFixedUpdate();
    }
    co_await engine::WaitForSeconds(shiftTimeAttackAngle * 0.5f);
    RaiseGearSwitchedSound();
    const int limit = rpmShiftModByAttackAngle - CurrentMode().targetRPMDropAfterShift;
    if (box.autoSelection == AutoGearBoxSelection::Reverse) {
        EngageReverseBelow(limit);
    } else if (!predictedGearsForward.empty()) {
        const GearPrediction* chosen = FirstBelow(predictedGearsForward, limit);
        if (!chosen) {
            engine::Log::Info("Ponemos el cambio más alto y que sea lo que dios quiera");
            chosen = &predictedGearsForward.back();
        }
        const int gear = chosen->gearIndex;
        // No higher gear keeps the engine pulling: watch the climb instead of shifting.
        if (gear == box.currentGlobalGear) StartCoroutine(ProcessEmergencyClimbMode(attackAngle));
        box.SwitchToGear(gear);
    }
    co_await engine::WaitForSeconds(shiftTimeAttackAngle * 0.5f);
    isBypassThrottle = false;
    co_await ReleaseClutch(3.0f);
}

engine::Routine PlayerDriveAssist::ShiftDownAutomatic() {
    GearBox& box = *vehicle->gearBox;
    const Engine& eng = *vehicle->engine;
    StopRoutine(shiftUpAutomaticRoutine);
    StopRoutine(shiftDownAutomaticRoutine);
    throttle = 0.0f;
    isReadyForNextGearDown = false;
    isGearboxBusy = true;
    isBypassThrottle = true;
    timerNextGearDown = timeBetweenDownshifts;
    isUpRevingForCompensateAccel = false;
    while (clutch < 1.0f) {
        clutch = std::min(1.0f, clutch + 5.0f * FixedDt());
        co_await engine::WaitForFixedUpdate();
    }
    co_await engine::WaitForSeconds(shiftTimeAttackAngle * 0.5f);
    RaiseGearSwitchedSound();
    co_await engine::WaitForSeconds(shiftTimeAttackAngle * 0.5f);
    const DrivingMode& mode = CurrentMode();
    if (box.autoSelection != AutoGearBoxSelection::Reverse) {
        const int limit = eng.isEngineBrakeOn ? rpmShiftUpBrakeEngine : mode.rpmShiftUp + 300;
        if (const GearPrediction* chosen = FirstBelow(predictedGearsForward, limit))
            box.SwitchToGear(chosen->gearIndex);
    } else {
        EngageReverseBelow(rpmShiftModByAttackAngle - mode.targetRPMDropAfterShift);
    }
    const float clutchSpeed = vehicle->inputs.throttleInput == 1.0f ? 2.0f : 1.0f;
    isBypassThrottle = false;
    co_await engine::WaitForSeconds(0.4f);
    co_await ReleaseClutch(clutchSpeed);
}

engine::Routine PlayerDriveAssist::ShiftToDeathPointWithDelay() {
    StopRoutine(shiftToFirstGearAutomaticRoutine);
    StopRoutine(shiftUpAutomaticRoutine);
    isGearboxBusy = true;
    vehicle->gearBox->SwitchToGear(0);
    clutch = 0.0f;
    emergencyClimbMode = false;
    isBypassThrottle = false;
    isThrottleTargetingToFirstGear = false;
    isUpRevingForCompensateAccel = false;
    co_await engine::WaitForSeconds(0.5f);
    isGearboxBusy = false;
}

engine::Routine PlayerDriveAssist::ProcessEmergencyClimbMode(float aa) {
    if (aa < 0.15f) co_return;
    emergencyClimbMode = true;
    while (attackAngle >= 0.2f * aa && vehicle->inputs.throttleInput == 1.0f)
        co_await engine::WaitForFixedUpdate();
    emergencyClimbMode = false;
}

engine::Routine PlayerDriveAssist::ConfirmedShiftGear(int value) {
    GearBox& box = *vehicle->gearBox;
    isShiftingToFirstGear = false;
    isGearboxBusy = true;
    clutch = 1.0f;
    timerConfirmGearSecuential = 0.4f;
    for (int frame = 0; frame < 6; ++frame) co_await engine::WaitForEndOfFrame();
    if (value == -1) {
        box.GearDown();
    } else if (value == 1) {
        box.GearUp();
    }
    // A further press within this time restarts the sequence under the same clutch press.
    while (timerConfirmGearSecuential > 0.0f) co_await engine::NextFrame();
    RaiseGearSwitchedSound();
    const float shiftTime = box.specs ? box.specs->shiftTime : 0.0f;
    co_await engine::WaitForSeconds(value == -1 ? shiftTime : shiftTime * 0.5f);
    if (box.isInFirstGear) {
        shiftToFirstGearSecuentialRoutine = StartCoroutine(ShiftToFirstGearSecuential(1));
        co_return;
    }
    if (box.isInReverse) {
        shiftToFirstGearSecuentialRoutine = StartCoroutine(ShiftToFirstGearSecuential(-1));
        co_return;
    }
    if (box.isInDeathPoint) {
        shiftToDeathPointSecuentialRoutine = StartCoroutine(ShiftToDeathPointSecuential());
        co_return;
    }
    const float clutchSpeed = vehicle->inputs.throttleInput == 1.0f ? 2.0f : 1.0f;
    isBypassThrottle = false;
    isThrottleTargetingToFirstGear = false;
    co_await engine::WaitForSeconds(0.4f);
    co_await ReleaseClutch(clutchSpeed);
}

engine::Routine PlayerDriveAssist::CancelStartFromFirstGear(int gear) {
    isShiftingToFirstGear = false;
    StopRoutine(shiftToFirstGearSecuentialRoutine);
    isThrottleTargetingToFirstGear = false;
    isGearboxBusy = false;
    clutch = 1.0f;
    co_await engine::WaitForEndOfFrame();
    shiftToFirstGearSecuentialRoutine = StartCoroutine(ShiftToFirstGearSecuential(gear));
}

engine::Routine PlayerDriveAssist::ShiftToDeathPointSecuential() {
    StopRoutine(shiftToFirstGearSecuentialRoutine);
    StopRoutine(confirmedShiftGearRoutine);
    isShiftingToFirstGear = false;
    co_await engine::WaitForSeconds(0.1f);
    RaiseGearSwitchedSound();
    clutch = 0.0f;
    isThrottleTargetingToFirstGear = false;
    isGearboxBusy = false;
    co_await engine::WaitForSeconds(0.5f);
    ShiftToDeathPoint();
}

void PlayerDriveAssist::ProcessTrottle() {
    if (isBypassThrottle) return;
    const Engine& eng = *vehicle->engine;
    const GearBox& box = *vehicle->gearBox;
    const DrivingMode& mode = CurrentMode();
    const float rpm = eng.RPM();
    if (isThrottleTargetingToFirstGear) {
        // Hold the engine at the start speed while the clutch comes in.
        if (!isShiftingToFirstGear) isThrottleTargetingToFirstGear = false;
        const int startRPM = StartTargetRPM(box.isInReverse ? -1 : 1);
        const float target = static_cast<float>(startRPM);
        const float lift = rpm < target ? Mathf::Clamp01((target - rpm) / 1000.0f) : 0.0f;
        // A start that stalls, or a loaded truck rolling back down a grade, asks for more throttle:
        // slowly after 3 s, at once while it rolls the wrong way.
        const float kmh = vehicle->motion.kmhRigidbodyWSign;
        const bool rollingBack = box.isInReverse ? kmh > 0.1f : kmh < -0.1f;
        if (rollingBack)
            modThrottleByTime += kRollBackThrottle * FixedDt();
        else if (timerShiftingToFirstGear > 3.0f)
            modThrottleByTime += 0.2f * FixedDt();
        throttle = Mathf::Clamp01(lift + eng.GetPredictedThrottleForRPM(startRPM) + modThrottleByTime);
        return;
    }
    const float pedal = vehicle->inputs.throttleInput;
    if (box.isInDeathPoint) {
        throttle = pedal;
        return;
    }
    if (pedal != 1.0f && !isCruiseControlOn) {
        throttle = 0.0f;
        isUpRevingForCompensateAccel = false;
        return;
    }
    const float target = box.isInReverse ? mode.accelTarget / 3.0f : mode.accelTarget;
    const float base = Mathf::Clamp01((target - accelerationForThrottle + 0.3f) / 0.6f);
    const float climb = emergencyClimbMode
                            ? Mathf::Clamp01((static_cast<float>(emergencyClimbModeRPMLimit) - rpm) / 400.0f)
                            : 1.0f;
    const float cruise =
        isCruiseControlOn
            ? Mathf::Clamp01((static_cast<float>(cruiseControlSpeed) - vehicle->motion.kmhTractionWheel) *
                             0.5f)
            : 1.0f;
    const float reverse =
        box.isInReverse ? Mathf::Clamp01((mode.reverseRPMLimit - rpm) / kReverseFadeRPM) : 1.0f;
    throttle = Mathf::Clamp01(base * climb * cruise * reverse + 0.02f);
}

void PlayerDriveAssist::ProcessBrake() {
    const float pedal = vehicle->inputs.brakeInput;
    if (!(pedal > 0.99f)) {
        brake = 0.0f;
        brakeTimerMod = 0.0f;
        return;
    }
    if (isFullBraking) {
        brake = 1.0f;
        brakeTimerMod = 0.0f;
        return;
    }
    brakeTimerMod = Mathf::Clamp01(brakeTimerMod + FixedDt());
    // The target deceleration fades in over the first 20 km/h.
    const float target = decelerationTarget * Mathf::Clamp01(vehicle->motion.kmhRigidbody / 20.0f);
    const float needed = Mathf::Clamp01((acceleration - target + 0.05f) / 0.45f);
    brake = Mathf::Clamp01(brakeTimerMod * needed + 0.2f);
}

void PlayerDriveAssist::SelectDrivingMode(int mode) {
    if (selectedDrivingMode == mode) return;
    selectedDrivingMode = mode;
    vehicle->Services().SwitchDriveMode();
}

void PlayerDriveAssist::ProcessDriveMode() {
    const float pedal = vehicle->inputs.throttleInput;
    if (selectedDrivingMode == 0 && pedal > 0.95f) {
        SelectDrivingMode(1);
    } else if (selectedDrivingMode == 1 && pedal <= 0.92f) {
        SelectDrivingMode(0);
    }
}

void PlayerDriveAssist::ProcessInput() {
    if (!vehicle) return;
    const DriverInputs& in = vehicle->inputs;
    if (in.IsThrottleDigital() || in.IsTouch()) {
        if (in.throttleDoubleClick && !isEcoModeLocked) {
            SelectDrivingMode(1);
        } else if (selectedDrivingMode == 1 && (in.brakeInput > 0.5f || in.throttleInput == 0.0f) &&
                   !isSportModeLocked) {
            SelectDrivingMode(0);
        }
    }
    if (in.IsBrakeDigital() || in.IsTouch()) {
        if (in.brakeDoubleClick && !isFullBraking) {
            isFullBraking = true;
            vehicle->Services().SwitchBrakeMode();
        } else if (isFullBraking && in.brakeInput == 0.0f) {
            isFullBraking = false;
            vehicle->Services().SwitchBrakeMode();
        }
    }
}

void PlayerDriveAssist::EngageCruiseControl() {
    if (isCruiseControlOn) {
        DisengageCruiseControl();
        return;
    }
    const GearBox& box = *vehicle->gearBox;
    PowertrainServices& services = vehicle->Services();
    const float shown = services.TelemetrySpeed();
    const bool inHigherGear = !box.isInFirstGear && !box.isInReverse && !box.isInDeathPoint;
    if (!(shown > 20.0f) || !inHigherGear) return;
    services.PlayCruiseControlBip();
    isCruiseControlOn = true;
    const float kmh = services.TelemetryInMiles() ? shown / 0.621371f : shown;
    cruiseControlSpeed = static_cast<int>(std::trunc(kmh));
    services.SwitchTelemetryToCruiseControl(true);
}

void PlayerDriveAssist::DisengageCruiseControl() {
    isCruiseControlOn = false;
    cruiseControlSpeed = 0;
    vehicle->Services().ResetTelemetryCruiseTimer();
    vehicle->Services().SwitchTelemetryToCruiseControl(false);
}

void PlayerDriveAssist::ProcessCruiseControl() {
    if (!isCruiseControlOn || vehicle->isTutorial) return;
    const DriverInputs& in = vehicle->inputs;
    if (in.brakeInput != 0.0f || in.clutchInput != 0.0f || vehicle->gearBox->isSwitchingGear ||
        !vehicle->engine->isOn) {
        DisengageCruiseControl();
    }
}

void PlayerDriveAssist::OnTrailerHooked() {
    for (size_t i = 0; i < drivingMode.size() && i < baseRpmFirstGear.size(); ++i) {
        drivingMode[i].rpmTargetFirstGear = baseRpmFirstGear[i] + 100;
    }
}

void PlayerDriveAssist::OnTrailerUnhooked() {
    for (size_t i = 0; i < drivingMode.size() && i < baseRpmFirstGear.size(); ++i) {
        drivingMode[i].rpmTargetFirstGear = baseRpmFirstGear[i];
    }
}

}  // namespace game
