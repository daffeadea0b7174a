#pragma once

// The driver assist between the pedals and the truck. It gives the three values the truck uses,
// `throttle` (engine), `brake` (brakes) and `clutch` (clutch); shapes on-off pedals toward a target
// acceleration or deceleration; switches the economical and sport drive modes; gives full braking on
// a double press of the brake; keeps a set speed with cruise control; and in the gearbox modes `Auto`
// and `Secuential` does the shifting with timed step sequences (clutch, gear, clutch) that run as
// routines of this component.
//
// Vehicle interface (a component on the truck's object):
//   Setup(context)     run by GearBox::Setup
//   ProcessInput()     every frame, after GearBox::ProcessInput
//   Process()          every physics step, first of the parts (before Clutch::Process)
//   EngageCruiseControl()   from the HUD's cruise-control switch
//   OnTrailerHooked() / OnTrailerUnhooked()   on the trailer's onHook and on its
//                      onTrailerHookStatusChanged with NotConnected
// The truck's sound listens to the class-wide GearSwitchedSound. Reads of the context: inputs,
// motion, engine, gearBox, differential, isTutorial, services (HUD, telemetry, beep).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"

namespace game {

struct PowertrainContext;
struct TruckMotion;

enum class DrivingType { Eco = 0, Normal = 1, Sport = 2 };

struct DrivingMode {
    std::string name;
    DrivingType type = DrivingType::Eco;
    float accelTarget = 0.6f;           // m/s² the throttle shaping aims at
    int rpmTargetFirstGear = 1100;      // rpm at which a start lets the clutch in
    int rpmShiftUp = 1700;              // rpm
    int rpmShiftDown = 1000;            // rpm
    int targetRPMDropAfterShift = 400;  // an up-shift lands at least this far below the up-shift point
    float maxSlipTractionForShift = 0.1f;
    float reverseRPMLimitPercentage = 60.0f;  // percent of the engine's RPMMax
    float reverseRPMLimit = 0.0f;             // rpm, from the percentage at set-up
};

struct GearPrediction {
    int gearIndex = 0;  // global gear, 1-based
    float ratio = 0.0f;
    int predictedRPM = 0;
};

struct AccelSample {
    double time = 0.0;   // s, physics clock
    float accel = 0.0f;  // m/s²
};

// The samples of the averaging window, oldest first, in a ring that keeps its space: once it holds a
// window's worth, a step adds and drops samples without the heap.
class AccelWindow {
  public:
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    // The i-th oldest sample.
    const AccelSample& operator[](size_t i) const { return ring_[(head_ + i) % ring_.size()]; }
    const AccelSample& front() const { return ring_[head_]; }
    void push_back(const AccelSample& sample);
    void pop_front();

  private:
    std::vector<AccelSample> ring_;
    size_t head_ = 0;
    size_t size_ = 0;
};

class PlayerDriveAssist : public engine::Behaviour {
  public:
    using SwitchGearActionSound = engine::Event<>;

    PlayerDriveAssist();

    PowertrainContext* vehicle = nullptr;
    int selectedDrivingMode = 0;  // 0 economical, 1 sport
    std::vector<DrivingMode> drivingMode;
    int rpmShiftUpBrakeEngine = 1900;    // rpm, with the engine brake on
    int rpmShiftDownBrakeEngine = 1300;  // rpm, with the engine brake on
    float timeBetweenDownshifts = 6.0f;  // s
    float decelerationTarget = -2.0f;    // m/s² the brake shaping aims at
    float throttle = 0.0f;
    float brake = 0.0f;
    float clutch = 0.0f;                      // 1 = pressed (nothing through), 0 = released
    engine::AnimationCurve smoothAccelCurve;  // smoothing rate of the acceleration (1/s) by km/h
    bool isCruiseControlOn = false;
    bool isFullBraking = false;
    bool isBypassThrottle = false;
    bool isThrottlePassedThrough = false;  // this step's throttle is an analogue pedal as it stands
    bool isThrottleTargetingToFirstGear = false;
    bool isGearboxBusy = false;
    bool emergencyClimbMode = false;
    bool isUpRevingForCompensateAccel = false;
    float acceleration = 0.0f;              // m/s², positive in the driven wheels' direction of travel
    float smoothedAccel = 0.0f;             // m/s², forward
    float accelerationForThrottle = 0.0f;   // m/s², positive in the gear's direction
    float accelerationForTelemetry = 0.0f;  // m/s²
    AccelWindow accelWindow;
    float avgAccelerationWindowDuration = 1.5f;   // s
    float avgAccelerationWindow = 0.0f;           // m/s²
    float attackAngle = 0.0f;                     // m, front contacts above the rear ones
    float timerShiftToFirstGearAutomatic = 0.0f;  // s
    int rpmShiftModByAttackAngle = 0;             // rpm, the up-shift point in force
    float shiftTimeAttackAngle = 0.0f;            // s, the shift time in force
    int emergencyClimbModeRPMLimit = 0;           // rpm
    float timerConfirmGearSecuential = 0.0f;      // s
    float modThrottleByTime = 0.0f;
    bool isSportModeLocked = false;
    bool isEcoModeLocked = false;
    float avgForwardSlipTraction = 0.0f;
    float avgForwardSlipTractionTimeLeft = 0.0f;      // s
    float avgForwardSlipTractionTimeInterval = 0.3f;  // s
    float avgForwardSlipTractionAccum = 0.0f;
    int avgForwardSlipTractionSamplesQty = 0;
    float brakeTimerMod = 0.0f;      // 0..1
    int cruiseControlSpeed = 0;      // km/h
    float timerNextGearDown = 0.0f;  // s
    bool isReadyForNextGearDown = true;
    bool isShiftingToFirstGear = false;
    float timerShiftingToFirstGear = 0.0f;  // s

    static inline SwitchGearActionSound GearSwitchedSound;

    engine::Coroutine confirmedShiftGearRoutine;
    engine::Coroutine shiftToFirstGearSecuentialRoutine;
    engine::Coroutine shiftToFirstGearAutomaticRoutine;
    engine::Coroutine shiftUpAutomaticRoutine;
    engine::Coroutine shiftDownAutomaticRoutine;
    engine::Coroutine shiftToDeathPointSecuentialRoutine;
    engine::Coroutine cancelStartFromFirstGearRoutine;

    std::vector<GearPrediction> predictedGearsForward;  // lowest gear first
    std::vector<GearPrediction> predictedGearsReverse;
    std::vector<int> baseRpmFirstGear;

    void Setup(PowertrainContext& truck);
    void Process();
    void ProcessInput();

    // Sequential shifting: 1 up, -1 down.
    void ShiftSecuential(int value);
    void ShiftManual(int value) { ShiftSecuential(value); }
    void StartShiftToDeathPointSecuential();
    void ShiftToDeathPoint();
    bool CheckLimitingShiftByTractionSlip() const;
    void EngageCruiseControl();
    void BypassDriveAssist(bool bpThrottle, bool bpBrake, bool bpClutch);
    void OnTrailerHooked();
    void OnTrailerUnhooked();

    void ProcessAcceleration();
    void ProcessSlip();
    void ProcessGearboxAutomatic();
    void ProcessGearboxSecuential();
    void ProcessAttackAngle();
    void ProcessTrottle();
    void PassThrottleThrough();
    void ProcessBrake();
    void ProcessDriveMode();
    void ProcessCruiseControl();

    // The step sequences.
    engine::Routine ConfirmedShiftGear(int value);
    engine::Routine ShiftToDeathPointSecuential();
    engine::Routine ShiftToFirstGearSecuential(int gear);
    engine::Routine CancelStartFromFirstGear(int gear);
    engine::Routine ShiftToFirstGearAutomatic(int gear);
    engine::Routine ShiftUpAutomatic();
    engine::Routine ShiftDownAutomatic();
    engine::Routine ShiftToDeathPointWithDelay();
    engine::Routine ProcessEmergencyClimbMode(float aa);

    float Throttle() const { return throttle; }
    float Brake() const { return brake; }
    float Clutch() const { return clutch; }
    bool IsCruiseControlOn() const { return isCruiseControlOn; }
    void SetIsCruiseControlOn(bool value) { isCruiseControlOn = value; }
    float AccelerationForTelemetry() const { return accelerationForTelemetry; }
    bool IsFullBraking() const { return isFullBraking; }
    int CruiseControlSpeed() const { return cruiseControlSpeed; }
    bool IsGearBoxBusy() const { return isGearboxBusy; }
    const DrivingMode& CurrentMode() const;
    // Engine speed at which a start from standstill lets the clutch in, rpm: in reverse kept inside the
    // reverse limit's throttle fade, where an on/off pedal can still reach it.
    int StartTargetRPM(int gear) const;
    // The driven wheels' rpm the gears are predicted from: their own, or the road's while they are
    // locked or spinning (off the road speed by more than kSlipKmh or kSlipShare of it).
    static constexpr float kSlipKmh = 3.0f;     // km/h
    static constexpr float kSlipShare = 0.15f;  // of the road speed
    static float PredictionWheelRPM(const TruckMotion& motion);

  private:
    void StopRoutine(engine::Coroutine& routine);
    void PredictGears();
    void ProcessForwardSelection(float idle, float rpm, float throttleIn);
    void ProcessReverseSelection(float idle, float rpm);
    void SelectDrivingMode(int mode);
    void DisengageCruiseControl();
    void RaiseGearSwitchedSound() const;
    // The reverse gear an automatic shift takes: the first prediction below `limit`, else the first.
    void EngageReverseBelow(int limit);
    engine::Routine ReleaseClutch(float speed);
    engine::Routine EngageClutchFromStandstill(int gear, bool automatic);
};

}  // namespace game
