#pragma once

#include <array>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Slider.h"
#include "game/control/ControlledInputs.h"
#include "game/control/SteeringWheel.h"
#include "game/core/ControlsSettings.h"
#include "game/core/LevelInfo.h"
#include "game/core/Settings.h"
#include "game/core/Singleton.h"
#include "game/data/GearboxMode.h"
#include "game/data/SaveInputData.h"

namespace game {

enum class SteerCurveMode { Linear, Log };

// The driving level's driver input: once a frame it reads the touch HUD and the keyboard and game
// controllers into 44 channels and turns them into the values the truck, the cameras, the HUD and
// the lessons pull (a steering value, pedals, gear requests, one-shot switches, two camera axes and
// two double-press flags). Held controls read true while held; switches for one frame per press.
class InputManager : public Singleton<InputManager> {
  public:
    // Raised when the stored controls are loaded: the input and touch modes the truck's pedals follow.
    using InputModesLoaded = engine::Event<ControllerMode, game::TouchMode>;
    static inline InputModesLoaded OnInputModesLoaded;

    // The channels, in their fixed order.
    enum Channel : int {
        kSteer,
        kThrottle,
        kBrake,
        kClutch,
        kGearUp,
        kGearN,
        kGearDown,
        kGear1,
        kGearR = kGear1 + 6,
        kStartEngine,
        kGearsHiLo,
        kDiffLock,
        kTruckAxleLift,
        kTrailerAxleLift,
        kCamSwitch,
        kMenu,
        kCamHorizontal,
        kCamVertical,
        kEngineBrake,
        kCruiseControl,
        kParkBrake,
        kHood,
        kResetOC,
        kMainLights,
        kLightBeam,
        kTurnRight,
        kTurnLeft,
        kBeacon,
        kFogFront,
        kFogRear,
        kCabinInternalLight,
        kWipers,
        kHorn,
        kOCNextScreen,
        kBatea,
        kWalkMode,
        kPause,
        kMap,
        kTow,
        kChannelCount
    };

    // Tilt within this many g of level steers straight; full lock this much further.
    static constexpr float kTiltDeadZone = 0.07f;
    static constexpr float kTiltRange = 0.38f;
    // A second press of a pedal within this time is a double press.
    static constexpr float kDoubleClickSeconds = 0.2f;

    bool initialized = false;
    SaveInputData loadedInputData;
    engine::Ref<Settings> settings;
    ControllerMode inputMode = ControllerMode::Touch;
    game::TouchMode touchMode = game::TouchMode::Button;
    SteeringMode steerInputMode = SteeringMode::SteeringWheel;
    GearboxMode gearboxMode = GearboxMode::Auto;
    std::vector<ControlledInputs> controlledInputs;
    float leftSteerInput = 0.0f;
    float rightSteerInput = 0.0f;
    float leftCamInput = 0.0f;
    float rightCamInput = 0.0f;
    float upCamInput = 0.0f;
    float downCamInput = 0.0f;
    engine::Ref<SteeringWheel> steeringWheel;
    float steerInputRaw = 0.0f;
    float steerInput = 0.0f;  // -1 full left .. 1 full right
    bool isSteerSmoothOn = false;
    SteerCurveMode steerCurveMode = SteerCurveMode::Linear;
    engine::AnimationCurve steerCurve;
    engine::Ref<engine::Slider> sldrThrottle;
    float throttleInput = 0.0f;
    InputType throttleType = InputType::Digital;
    engine::Ref<engine::Slider> sldrBrake;
    float brakeInput = 0.0f;
    engine::AnimationCurve brakeCurve;
    InputType brakeType = InputType::Digital;
    float clutchInput = 0.0f;
    engine::AnimationCurve clutchCurve;
    bool gearUp = false;
    bool gearN = false;
    bool gearDown = false;
    bool gearPosition_1 = false;
    bool gearPosition_2 = false;
    bool gearPosition_3 = false;
    bool gearPosition_4 = false;
    bool gearPosition_5 = false;
    bool gearPosition_6 = false;
    bool gearPosition_R = false;
    bool gearsHiLoSwitch = false;
    bool differentialLockSwitch = false;
    bool engineBrakeSwitch = false;
    bool cruiseControlSwitch = false;  // the frame of the press
    bool cruiseControlHeld = false;    // while held: the HUD engages cruise control after a second
    bool truckAxleLiftSwitch = false;
    bool trailerAxleLiftSwitch = false;
    bool camSwitch = false;
    bool menuSwitch = false;
    bool startEngineSwitch = false;
    bool parkBrakeSwitch = false;
    bool hoodSwitch = false;
    bool resetOCSwitch = false;
    bool mainLightsSwitch = false;
    bool beamLightSwitch = false;
    bool turnRightLightSwitch = false;
    bool turnLeftLightSwitch = false;
    bool beaconLightSwitch = false;
    bool fogFrontLightSwitch = false;
    bool fogRearLightSwitch = false;
    bool cabinInternalLightSwitch = false;
    float camHorizontalInput = 0.0f;  // -1 left .. 1 right
    float camVerticalInput = 0.0f;    // 1 up .. -1 down
    bool wipersSwitch = false;
    bool hornSwitch = false;
    bool oCNextScreenSwitch = false;
    bool bateaSwitch = false;
    bool walkModeSwitch = false;
    bool pauseSwitch = false;
    bool mapSwitch = false;
    bool towSwitch = false;
    float timerThrottleDoubleClick = 0.0f;
    float timerBrakeDoubleClick = 0.0f;
    bool throttleDoubleClick = false;
    bool brakeDoubleClick = false;
    LevelMode levelMode = LevelMode::Gameplay;

    // The channels and curves of the scene's set-up (DefaultInputLayout).
    InputManager();

    // Once per level load, after the truck exists: loads the stored controls and starts reading.
    void Init();
    // Applies the stored controls record and its bindings to the modes and channels.
    void LoadInputData();
    // One frame of reading; nothing before Init.
    void Process();

    void Update() override { Process(); }

  private:
    bool DeviceMode() const { return inputMode != ControllerMode::Touch; }
    bool DriverOnFoot() const;
    // A key or controller press of `channel` counts: always in play, in a lesson while it lets the
    // action's HUD control answer.
    bool DeviceCounts(int channel) const;
    // Notes the controller axes that have reached their negative stop (a trigger at rest).
    static void WatchAxesAtRest();
    void ProcessSteering(float dt);
    void ApplySteerCurve(float dt);
    void ProcessPedal(int index, engine::Slider* slider, float& timer, bool& doubleClick, InputType& kind,
                      float dt);
    void ProcessClutch(float dt);
    void ProcessCamera(int index, float firstSign, float& first, float& second, float& result, float dt);
    void ProcessSwitch(int index, float dt);
    void ApplyStoredBindings(const SaveInputData& mapping);
    static InputType PedalKind(const ControlledInputs& channel);

    // The smoothed key and button part of each device binding (two per channel for the halves),
    // kept apart from the axes so that a stick beside a key is read as it is.
    std::array<std::array<float, 2>, kChannelCount> keyStates_{};
    float cruiseHeldValue_ = 0.0f;  // the cruise-control binding read as held
};

}  // namespace game
