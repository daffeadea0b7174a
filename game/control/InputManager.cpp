#include "game/control/InputManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Mathf.h"
#include "game/control/BindingReader.h"
#include "game/control/CameraManager.h"
#include "game/control/ControlledParams.h"
#include "game/control/DefaultInputLayout.h"
#include "game/control/DeviceGate.h"
#include "game/control/UITouchListener.h"

namespace game {

namespace {

// How a switch channel's flag is formed: A takes the devices in the driving school only while the
// lesson lets the action's HUD control answer, B always, G (gear positions) takes the devices only
// in External mode and the HUD otherwise.
enum class Rule { A, B, G };

struct SwitchChannel {
    int channel;
    bool InputManager::*flag;
    Rule rule;
    bool edge;    // the device counts in the frame it goes down, not while held
    bool smooth;  // the channel's smoothing applies to key and button reads
    bool axis;    // an axis binding is read
    int hud;      // bindings whose HUD buttons feed the channel
};

using IM = InputManager;
// clang-format off
constexpr SwitchChannel kSwitches[] = {
    {IM::kGearUp,             &IM::gearUp,                   Rule::A, true,  false, true,  2},
    {IM::kGearN,              &IM::gearN,                    Rule::A, true,  false, true,  3},
    {IM::kGearDown,           &IM::gearDown,                 Rule::A, true,  false, true,  2},
    {IM::kGear1,              &IM::gearPosition_1,           Rule::G, false, false, true,  1},
    {IM::kGear1 + 1,          &IM::gearPosition_2,           Rule::G, false, false, true,  1},
    {IM::kGear1 + 2,          &IM::gearPosition_3,           Rule::G, false, false, true,  1},
    {IM::kGear1 + 3,          &IM::gearPosition_4,           Rule::G, false, false, true,  1},
    {IM::kGear1 + 4,          &IM::gearPosition_5,           Rule::G, false, false, true,  1},
    {IM::kGear1 + 5,          &IM::gearPosition_6,           Rule::G, false, false, true,  1},
    {IM::kGearR,              &IM::gearPosition_R,           Rule::G, false, false, true,  1},
    {IM::kStartEngine,        &IM::startEngineSwitch,        Rule::A, true,  true,  true,  2},
    {IM::kGearsHiLo,          &IM::gearsHiLoSwitch,          Rule::A, true,  true,  true,  1},
    {IM::kDiffLock,           &IM::differentialLockSwitch,   Rule::A, true,  true,  true,  1},
    {IM::kTruckAxleLift,      &IM::truckAxleLiftSwitch,      Rule::A, true,  true,  true,  1},
    {IM::kTrailerAxleLift,    &IM::trailerAxleLiftSwitch,    Rule::A, true,  true,  true,  1},
    {IM::kCamSwitch,          &IM::camSwitch,                Rule::A, true,  true,  true,  1},
    {IM::kMenu,               &IM::menuSwitch,               Rule::B, true,  true,  true,  2},
    {IM::kEngineBrake,        &IM::engineBrakeSwitch,        Rule::A, true,  true,  true,  2},
    // The press frame; the held state the HUD times is kept beside it (cruiseControlHeld).
    {IM::kCruiseControl,      &IM::cruiseControlSwitch,      Rule::A, true,  true,  true,  1},
    {IM::kParkBrake,          &IM::parkBrakeSwitch,          Rule::A, true,  true,  true,  1},
    {IM::kHood,               &IM::hoodSwitch,               Rule::A, true,  true,  true,  1},
    {IM::kResetOC,            &IM::resetOCSwitch,            Rule::A, true,  true,  true,  1},
    {IM::kMainLights,         &IM::mainLightsSwitch,         Rule::A, true,  true,  true,  1},
    {IM::kLightBeam,          &IM::beamLightSwitch,          Rule::A, false, true,  true,  1},
    {IM::kTurnRight,          &IM::turnRightLightSwitch,     Rule::A, true,  true,  true,  2},
    {IM::kTurnLeft,           &IM::turnLeftLightSwitch,      Rule::A, true,  true,  true,  2},
    {IM::kBeacon,             &IM::beaconLightSwitch,        Rule::A, true,  true,  true,  2},
    {IM::kFogFront,           &IM::fogFrontLightSwitch,      Rule::A, true,  true,  true,  1},
    {IM::kFogRear,            &IM::fogRearLightSwitch,       Rule::A, true,  true,  true,  1},
    {IM::kCabinInternalLight, &IM::cabinInternalLightSwitch, Rule::A, true,  true,  true,  1},
    {IM::kWipers,             &IM::wipersSwitch,             Rule::A, true,  true,  true,  1},
    {IM::kHorn,               &IM::hornSwitch,               Rule::A, false, true,  true,  1},
    {IM::kOCNextScreen,       &IM::oCNextScreenSwitch,       Rule::A, true,  true,  true,  1},
    {IM::kBatea,              &IM::bateaSwitch,              Rule::A, true,  true,  true,  1},
    {IM::kWalkMode,           &IM::walkModeSwitch,           Rule::A, true,  true,  false, 1},
    {IM::kPause,              &IM::pauseSwitch,              Rule::B, true,  true,  false, 2},
    {IM::kMap,                &IM::mapSwitch,                Rule::A, true,  true,  false, 1},
    {IM::kTow,                &IM::towSwitch,                Rule::A, true,  true,  false, 1},
};
// clang-format on

// Channel index -> its row above (-1 for the steering, pedal and camera channels).
constexpr auto kSwitchRow = [] {
    std::array<int, IM::kChannelCount> rows{};
    rows.fill(-1);
    for (int i = 0; i < static_cast<int>(std::size(kSwitches)); ++i) rows[kSwitches[i].channel] = i;
    return rows;
}();

// What the devices give for one device binding together with the alternatives of its control.
struct DeviceRead {
    bool hasKeys = false;  // keys or buttons are bound: they are smoothed toward their target
    bool hasAxes = false;  // axes are bound: they give their reading as it is
    bool pressed = false;  // a key or button went down this frame
    float keyTarget = 0.0f;
    float axisValue = 0.0f;  // the largest reading, 0..1
    bool bound() const { return hasKeys || hasAxes; }
};

// Controllers report an axis as 0 until it first moves, and a trigger rests at -1: an axis bound
// from its negative stop counts only once it has been seen there, or an untouched trigger would
// read as half pulled.
std::array<bool, engine::kControllerAxes + 1> axisSeenAtRest{};
const std::array<std::string, engine::kControllerAxes + 1> kAxisNames = [] {
    std::array<std::string, engine::kControllerAxes + 1> names;
    for (int i = 1; i <= engine::kControllerAxes; ++i)
        names[static_cast<size_t>(i)] = "axis" + std::to_string(i);
    return names;
}();
constexpr float kAxisRestsNegative = -0.5f;

int AxisNumber(const InputData& b) {
    if (!b.name || b.name->size() < 5 || b.name->compare(0, 4, "axis") != 0) return 0;
    int n = 0;
    for (size_t i = 4; i < b.name->size(); ++i) {
        const char c = (*b.name)[i];
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= engine::kControllerAxes ? n : 0;
}

bool AxisLive(const InputData& b) {
    if (!(b.initValue < kAxisRestsNegative)) return true;
    const int n = AxisNumber(b);
    return n == 0 || axisSeenAtRest[static_cast<size_t>(n)];
}

void Take(DeviceRead& r, const InputData& b, bool edge, bool axisAllowed) {
    if (BindingReader::IsDigital(b.type)) {
        r.hasKeys = true;
        const bool down = BindingReader::Down(b);
        r.pressed = r.pressed || down;
        if (edge ? down : BindingReader::Held(b)) r.keyTarget = 1.0f;
    } else if (axisAllowed && BindingReader::IsAxis(b.type) && AxisLive(b)) {
        r.hasAxes = true;
        r.axisValue = std::max(r.axisValue, BindingReader::AxisReading(b));
    }
}

DeviceRead ReadDevice(const ControlledInputs& channel, size_t binding, bool edge, bool axisAllowed = true) {
    DeviceRead r;
    if (binding >= channel.inputData.size()) return r;
    const InputData& primary = channel.inputData[binding];
    Take(r, primary, edge, axisAllowed);
    for (const InputData& alt : channel.alternativeInputs) {
        if (alt.controlledParam == primary.controlledParam) Take(r, alt, edge, axisAllowed);
    }
    return r;
}

float Smooth(const ControlledInputs& channel, float current, float target, float dt) {
    return channel.hasSmooth ? engine::Mathf::MoveTowards(current, target, channel.smoothSpeed * dt) : target;
}

// A device half or pedal: keys and buttons move toward their target (their smoothed state is kept in
// `keyState`), axes give their reading; the larger wins. Nothing bound leaves the value as it was.
void ApplyDevice(const ControlledInputs& channel, const DeviceRead& r, float sign, float& value,
                 float& keyState, float dt, bool smooth = true) {
    if (!r.bound()) return;
    float magnitude = 0.0f;
    if (r.hasKeys) {
        keyState = smooth ? Smooth(channel, keyState, r.keyTarget, dt) : r.keyTarget;
        magnitude = keyState;
    }
    if (r.hasAxes) magnitude = std::max(magnitude, r.axisValue);
    value = sign * magnitude;
}

UITouchListener* ListenerOf(const InputData& binding) {
    return dynamic_cast<UITouchListener*>(binding.uiTouchListener.get());
}

// 1 when a HUD button of the first `count` bindings is pressed; unchanged without one on binding 0.
float HudValue(const ControlledInputs& channel, int count, float current) {
    if (channel.inputData.empty() || !ListenerOf(channel.inputData[0])) return current;
    const int n = std::min(count, static_cast<int>(channel.inputData.size()));
    for (int i = 0; i < n; ++i) {
        const UITouchListener* l = ListenerOf(channel.inputData[static_cast<size_t>(i)]);
        if (l && l->isPressed) return 1.0f;
    }
    return 0.0f;
}

// The second press within the timer sets the flag; the timer runs down every frame.
void DoubleClickStep(bool pressed, float& timer, bool& flag, float dt) {
    if (pressed) {
        if (timer > 0.0f) flag = true;
        timer = InputManager::kDoubleClickSeconds;
    }
    timer = timer > 0.0f ? timer - dt : 0.0f;
}

// An axis reading above this has moved: the pedal it drives is analogue from then on.
constexpr float kAxisMoved = 0.02f;

// The pedal kind that a device reading shows: an axis that moved is analogue, a key or button held
// is on/off; with neither the kind stays what it was.
InputType KindOfReading(const DeviceRead& r, float keyState, InputType current) {
    const bool keyHeld = r.hasKeys && r.keyTarget > 0.0f;
    const bool axisMoved = r.hasAxes && r.axisValue > kAxisMoved;
    if (axisMoved && !(keyHeld && keyState > r.axisValue)) return InputType::Analog;
    if (keyHeld) return InputType::Digital;
    return current;
}

float TiltSteering(float x) {
    const float dz = InputManager::kTiltDeadZone;
    if (x > dz) return std::min((x - dz) / InputManager::kTiltRange, 1.0f);
    if (x < -dz) return -std::min((-x - dz) / InputManager::kTiltRange, 1.0f);
    return 0.0f;
}

}  // namespace

InputManager::InputManager()
    : controlledInputs(DefaultInputLayout::Channels()),
      steerCurve(DefaultInputLayout::SteerCurve()),
      brakeCurve(DefaultInputLayout::BrakeCurve()),
      clutchCurve(DefaultInputLayout::ClutchCurve()) {}

void InputManager::WatchAxesAtRest() {
    for (int i = 1; i <= engine::kControllerAxes; ++i) {
        const size_t n = static_cast<size_t>(i);
        if (!axisSeenAtRest[n] && engine::Input::GetAxisRaw(kAxisNames[n]) < kAxisRestsNegative)
            axisSeenAtRest[n] = true;
    }
}

void InputManager::Init() {
    axisSeenAtRest.fill(false);
    if (controlledInputs.size() != kChannelCount) {
        engine::Log::Errorf(
            "[InputManager] The level sets up {} input channels instead of {}: input is not read.",
            controlledInputs.size(), static_cast<int>(kChannelCount));
    }
    settings = Settings::Existing();
    LoadInputData();
    levelMode = LevelInfo::mode();
    initialized = true;
    engine::Log::Info("[InputManager] Initialized.");
}

void InputManager::LoadInputData() {
    Settings* held = Settings::Existing();
    if (!held) engine::Log::Warning("[InputManager] No settings are loaded; the default controls apply.");
    ControlsSettings defaults;
    defaults.controllerMode = ControlsSettings::DefaultModeForThisMachine();
    const ControlsSettings& record = held ? held->controls : defaults;

    inputMode = record.controllerMode;
    touchMode = record.touchMode;
    steerInputMode = record.steeringMode;
    steerCurveMode =
        record.steeringCurveMode == SteeringCurveMode::Log ? SteerCurveMode::Log : SteerCurveMode::Linear;
    isSteerSmoothOn = record.useSteeringSmooth;
    gearboxMode = record.gearboxMode;
    // A fresh record already holds this machine's controls; touch chosen on a desktop is the player's
    // own choice, worked with the mouse.
    if (inputMode == ControllerMode::Touch && !engine::Input::touchSupported())
        engine::Log::Info(
            "[InputManager] Touch controls chosen without a touch screen: the mouse works them.");

    // The school teaches on the controls the player drives with, as the level does: the keyboard,
    // mouse and controller on a desktop, touch where chosen or on a touch screen. It teaches the
    // automatic gearbox without steering smoothing, and on touch the wheel and button pedals.
    if (LevelInfo::isTutorial()) {
        isSteerSmoothOn = false;
        gearboxMode = GearboxMode::Auto;
        if (inputMode == ControllerMode::Touch) {
            touchMode = game::TouchMode::Button;
            steerInputMode = SteeringMode::SteeringWheel;
        }
    }

    loadedInputData = record.mapping;
    // A level with too few channels reads nothing (Init says so); its bindings are not touched either.
    if (controlledInputs.size() != kChannelCount) return;
    ApplyStoredBindings(loadedInputData);

    if (inputMode == ControllerMode::External) {
        throttleType = PedalKind(controlledInputs[kThrottle]);
        brakeType = PedalKind(controlledInputs[kBrake]);
    } else {
        throttleType = brakeType =
            touchMode == game::TouchMode::Slider ? InputType::Analog : InputType::Digital;
    }
    // The level's truck learns whether the touch slider drives its brake.
    OnInputModesLoaded.Invoke(inputMode, touchMode);
}

void InputManager::ApplyStoredBindings(const SaveInputData& mapping) {
    for (const InputData& stored : mapping.inputData) {
        // An entry without a name is a control the player left unbound: it is copied like any other.
        if (!ControlledParams::IsValid(stored.controlledParam)) {
            engine::Log::Warningf("[InputManager] A stored binding names no control ({}); it is skipped.",
                                  static_cast<int>(stored.controlledParam));
            continue;
        }
        // The layout's second key and controller input of a control stay while the stored binding is
        // the layout's own; a control the player moved elsewhere loses them.
        const InputData layout = DefaultInputLayout::DefaultBinding(stored.controlledParam);
        const bool moved =
            stored.name != layout.name || stored.keyCode != layout.keyCode || stored.type != layout.type;
        for (ControlledInputs& channel : controlledInputs) {
            for (InputData& b : channel.inputData) {
                if (b.controlledParam == stored.controlledParam) CopyDeviceBinding(stored, b);
            }
            if (!moved) continue;
            std::erase_if(channel.alternativeInputs, [&](const InputData& alt) {
                return alt.controlledParam == stored.controlledParam;
            });
        }
    }
}

InputType InputManager::PedalKind(const ControlledInputs& channel) {
    const InputType type = channel.inputData.empty() ? InputType::Unknow : channel.inputData[0].type;
    if (BindingReader::IsDigital(type)) return InputType::Digital;
    if (BindingReader::IsAxis(type)) return InputType::Analog;
    return type;
}

bool InputManager::DeviceCounts(int channel) const {
    return levelMode != LevelMode::Tutorial || DeviceGate::Open(channel);
}

bool InputManager::DriverOnFoot() const {
    const CameraManager* cameras = CameraManager::Existing();
    const FirstPersonController* walker = cameras ? cameras->firstPersonController.get() : nullptr;
    return walker && walker->isActive;
}

void InputManager::Process() {
    if (!initialized || controlledInputs.size() != kChannelCount) return;
    const float dt = engine::Time::deltaTime();
    WatchAxesAtRest();
    if (!DriverOnFoot()) ProcessSteering(dt);
    for (int i = kThrottle; i < kChannelCount; ++i) {
        switch (i) {
            case kThrottle:
                ProcessPedal(kThrottle, sldrThrottle.get(), timerThrottleDoubleClick, throttleDoubleClick,
                             throttleType, dt);
                throttleInput = controlledInputs[kThrottle].inputValue;
                break;
            case kBrake:
                ProcessPedal(kBrake, sldrBrake.get(), timerBrakeDoubleClick, brakeDoubleClick, brakeType, dt);
                brakeInput = brakeCurve.Evaluate(controlledInputs[kBrake].inputValue);
                break;
            case kClutch:
                ProcessClutch(dt);
                break;
            case kCamHorizontal:
                // Left is the first binding, and negative.
                ProcessCamera(i, -1.0f, leftCamInput, rightCamInput, camHorizontalInput, dt);
                break;
            case kCamVertical:
                ProcessCamera(i, 1.0f, upCamInput, downCamInput, camVerticalInput, dt);
                break;
            default:
                ProcessSwitch(i, dt);
                break;
        }
    }
}

void InputManager::ProcessSteering(float dt) {
    ControlledInputs& ch = controlledInputs[kSteer];
    if (DeviceMode()) {
        ApplyDevice(ch, ReadDevice(ch, 0, false), -1.0f, leftSteerInput, keyStates_[kSteer][0], dt);
        ApplyDevice(ch, ReadDevice(ch, 1, false), 1.0f, rightSteerInput, keyStates_[kSteer][1], dt);
        ch.inputValue = rightSteerInput + leftSteerInput;
    } else {
        switch (steerInputMode) {
            case SteeringMode::SteeringWheel:
                if (const SteeringWheel* wheel = steeringWheel.get())
                    ch.inputValue = wheel->GetClampedValue();
                break;
            case SteeringMode::Accelerometer:
                ch.inputValue = TiltSteering(engine::Input::acceleration().x);
                break;
            case SteeringMode::Arrows: {
                const auto arrow = [&](size_t binding, float target, float& half) {
                    const UITouchListener* l =
                        binding < ch.inputData.size() ? ListenerOf(ch.inputData[binding]) : nullptr;
                    if (l) half = Smooth(ch, half, l->isPressed ? target : 0.0f, dt);
                };
                arrow(0, -1.0f, leftSteerInput);
                arrow(1, 1.0f, rightSteerInput);
                ch.inputValue = leftSteerInput + rightSteerInput;
                break;
            }
        }
    }
    ApplySteerCurve(dt);
}

void InputManager::ApplySteerCurve(float dt) {
    float v = controlledInputs[kSteer].inputValue;
    const float follow = std::clamp(2.0f * dt, 0.0f, 1.0f);
    if (steerCurveMode == SteerCurveMode::Log) {
        if (isSteerSmoothOn) v = steerInputRaw + (v - steerInputRaw) * follow;
        steerInputRaw = v;
        steerInput = v >= 0.0f ? steerCurve.Evaluate(v) : -steerCurve.Evaluate(v);
    } else {
        steerInput = isSteerSmoothOn ? steerInput + (v - steerInput) * follow : v;
    }
}

void InputManager::ProcessPedal(int index, engine::Slider* slider, float& timer, bool& doubleClick,
                                InputType& kind, float dt) {
    ControlledInputs& ch = controlledInputs[static_cast<size_t>(index)];
    if (DeviceMode()) {
        DeviceRead r = ReadDevice(ch, 0, false);
        if (!DeviceCounts(index)) r.pressed = false, r.keyTarget = 0.0f, r.axisValue = 0.0f;
        ApplyDevice(ch, r, 1.0f, ch.inputValue, keyStates_[index][0], dt);
        // A layout puts keys and triggers on one pedal: what the driver uses now decides how the
        // drive assist reads it, so a trigger half pulled is half the pedal.
        kind = KindOfReading(r, keyStates_[index][0], kind);
        if (r.hasKeys) {
            doubleClick = false;
            DoubleClickStep(r.pressed, timer, doubleClick, dt);
        }
    } else if (touchMode == game::TouchMode::Slider) {
        if (slider) ch.inputValue = slider->value();
    } else if (const UITouchListener* l = ch.inputData.empty() ? nullptr : ListenerOf(ch.inputData[0])) {
        ch.inputValue = Smooth(ch, ch.inputValue, l->isPressed ? 1.0f : 0.0f, dt);
        doubleClick = false;
        DoubleClickStep(l->isPressedDown, timer, doubleClick, dt);
    }
}

void InputManager::ProcessClutch(float dt) {
    ControlledInputs& ch = controlledInputs[kClutch];
    ApplyDevice(ch, ReadDevice(ch, 0, false), 1.0f, ch.inputValue, keyStates_[kClutch][0], dt);
    clutchInput = clutchCurve.Evaluate(ch.inputValue);
}

void InputManager::ProcessCamera(int index, float firstSign, float& first, float& second, float& result,
                                 float dt) {
    ControlledInputs& ch = controlledInputs[static_cast<size_t>(index)];
    ApplyDevice(ch, ReadDevice(ch, 0, false), firstSign, first, keyStates_[index][0], dt);
    ApplyDevice(ch, ReadDevice(ch, 1, false), -firstSign, second, keyStates_[index][1], dt);
    ch.inputValue = first + second;
    result = ch.inputValue;
}

void InputManager::ProcessSwitch(int index, float dt) {
    const int row = kSwitchRow[static_cast<size_t>(index)];
    if (row < 0) return;
    const SwitchChannel& s = kSwitches[row];
    ControlledInputs& ch = controlledInputs[static_cast<size_t>(index)];
    ch.touchValue = HudValue(ch, s.hud, ch.touchValue);
    ApplyDevice(ch, ReadDevice(ch, 0, s.edge, s.axis), 1.0f, ch.inputValue, keyStates_[index][0], dt,
                s.smooth);
    const bool device = ch.inputValue == 1.0f;
    const bool touch = ch.touchValue == 1.0f;
    bool on = false;
    switch (s.rule) {
        case Rule::A:
            on = (device && DeviceCounts(index)) || touch;
            break;
        case Rule::B:
            on = device || touch;
            break;
        case Rule::G:
            on = inputMode == ControllerMode::External ? device && DeviceCounts(index) : touch;
            break;
    }
    this->*s.flag = on;
    if (index == kCruiseControl) {
        // The HUD times the hold, so it needs the held state beside the press frame.
        ApplyDevice(ch, ReadDevice(ch, 0, false, s.axis), 1.0f, cruiseHeldValue_, keyStates_[index][1], dt,
                    s.smooth);
        const bool held = cruiseHeldValue_ == 1.0f;
        cruiseControlHeld = (held && DeviceCounts(index)) || touch;
    }
}

}  // namespace game
