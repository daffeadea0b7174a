#include <algorithm>
#include <vector>

#include "ControlFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/control/CameraManager.h"
#include "game/control/DefaultInputLayout.h"
#include "game/control/DeviceGate.h"
#include "game/control/SteeringWheel.h"

using engine::KeyCode;
using game::ControlledParam;
using game::ControllerMode;
using game::InputManager;
using game::InputType;

namespace {

// A desktop: keyboard and mouse, no touch screen.
struct DesktopBackend : engine::InputBackend {
    bool mousePresent() const override { return true; }
};

}  // namespace

class InputManagerTest : public ControlTest {
  protected:
    InputManager* External() {
        settings->controls.controllerMode = ControllerMode::External;
        return MakeInput();
    }
};

TEST_F(InputManagerTest, NothingIsReadBeforeInit) {
    auto* input = engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
    Next().KeyDown(KeyCode::W).KeyDown(KeyCode::E);
    Frame();
    EXPECT_EQ(input->throttleInput, 0.0f);
    EXPECT_FALSE(input->gearUp);
    engine::LogCapture log;
    input->Init();
    EXPECT_TRUE(log.Contains("[InputManager] Initialized."));
    EXPECT_TRUE(input->initialized);

    // A level that set up the channels wrongly says so and reads nothing rather than the wrong ones.
    auto* broken = engine::GameObject::Create("Broken")->AddComponent<InputManager>();
    broken->controlledInputs.pop_back();
    broken->Init();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "43 input channels instead of 44"), 1);
    Next().KeyDown(KeyCode::W);
    Frame();
    EXPECT_EQ(broken->throttleInput, 0.0f);
    // Fewer channels than the pedals' indices: no binding is read past the end, nothing is applied.
    settings->controls.controllerMode = ControllerMode::External;
    settings->controls.mapping.inputData.push_back(
        game::DefaultInputLayout::Axis(ControlledParam::Throttle, 6, 0.0f, 1.0f));
    auto* tiny = engine::GameObject::Create("Tiny")->AddComponent<InputManager>();
    tiny->controlledInputs.resize(1);
    const game::InputData steerLeft = tiny->controlledInputs[0].inputData[0];
    tiny->Init();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "1 input channels instead of 44"), 1);
    EXPECT_EQ(tiny->controlledInputs[0].inputData[0].name, steerLeft.name);
    Next().KeyDown(KeyCode::A);
    Frame();
    EXPECT_EQ(tiny->steerInput, 0.0f);
}

TEST_F(InputManagerTest, KeyboardSteeringIsSmoothedAndBothKeysCancel) {
    InputManager* input = External();
    ASSERT_FLOAT_EQ(input->controlledInputs[InputManager::kSteer].smoothSpeed, 2.5f);
    Next().KeyDown(KeyCode::A);
    Frames(10);  // 2.5 per second for 0.2 s
    EXPECT_NEAR(input->steerInput, -0.5f, 1e-5f);
    Frames(20);
    EXPECT_FLOAT_EQ(input->steerInput, -1.0f);
    // The arrow is the same control as A.
    Next().KeyUp(KeyCode::A).KeyDown(KeyCode::RightArrow);
    Frames(40);
    EXPECT_FLOAT_EQ(input->steerInput, 1.0f);
    Next().KeyDown(KeyCode::A);
    Frames(40);
    EXPECT_FLOAT_EQ(input->steerInput, 0.0f);
}

TEST_F(InputManagerTest, ControllerStickSteersDirectlyAndTheLogCurveSquaresIt) {
    InputManager* input = External();
    Next().Axis("axis1", -0.5f);
    Frame();
    EXPECT_FLOAT_EQ(input->steerInput, -0.5f);  // axes are not smoothed
    input->steerCurveMode = game::SteerCurveMode::Log;
    Frame();
    EXPECT_NEAR(input->steerInput, -0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(input->steerInputRaw, -0.5f);
    Next().Axis("axis1", 0.5f);
    Frame();
    EXPECT_NEAR(input->steerInput, 0.25f, 1e-5f);
}

TEST_F(InputManagerTest, SteeringSmoothingFollowsAtTwiceTheFrameTime) {
    settings->controls.useSteeringSmooth = true;
    InputManager* input = External();
    Next().Axis("axis1", 1.0f);
    Frame();
    EXPECT_NEAR(input->steerInput, 0.04f, 1e-5f);  // 1 * 2 * 0.02
    Frame();
    EXPECT_NEAR(input->steerInput, 0.04f + 0.96f * 0.04f, 1e-5f);
}

TEST_F(InputManagerTest, TiltSteeringHasADeadZoneAndFullLockAtPoint45) {
    settings->controls.steeringMode = game::SteeringMode::Accelerometer;
    InputManager* input = MakeInput();
    ASSERT_EQ(input->inputMode, ControllerMode::Touch);
    const struct {
        float tilt, steer;
    } cases[] = {{0.06f, 0}, {0.07f, 0}, {-0.07f, 0},  {0.26f, 0.5f},
                 {0.45f, 1}, {0.8f, 1},  {-0.45f, -1}, {-0.26f, -0.5f}};
    for (const auto& c : cases) {
        Next().Acceleration({c.tilt, 0, -1});
        Frame();
        EXPECT_NEAR(input->steerInput, c.steer, 1e-5f) << c.tilt;
    }
}

TEST_F(InputManagerTest, OnScreenWheelSteers) {
    InputManager* input = MakeInput();
    auto* wheel = engine::GameObject::Create("Wheel")->AddComponent<game::SteeringWheel>();
    input->steeringWheel = wheel;
    wheel->wheelBeingHeld = true;  // held: it does not spring back
    wheel->wheelAngle = -100.0f;
    Frame();
    EXPECT_FLOAT_EQ(input->steerInput, -0.5f);
}

TEST_F(InputManagerTest, HudArrowsSteerAndAMissingArrowKeepsItsHalf) {
    settings->controls.steeringMode = game::SteeringMode::Arrows;
    InputManager* input = MakeInput();
    input->controlledInputs[InputManager::kSteer].hasSmooth = false;
    game::UITouchListener* left = Hud(input, InputManager::kSteer, 0);
    game::UITouchListener* right = Hud(input, InputManager::kSteer, 1);
    const struct {
        bool left, right;
        float steer;
    } cases[] = {{true, false, -1}, {false, true, 1}, {true, true, 0}, {false, false, 0}};
    for (const auto& c : cases) {
        left->isPressed = c.left;
        right->isPressed = c.right;
        Frame();
        EXPECT_FLOAT_EQ(input->steerInput, c.steer) << c.left << c.right;
    }
    left->isPressed = true;
    Frame();
    engine::Object::DestroyImmediate(right->gameObject());
    Frame();
    EXPECT_FLOAT_EQ(input->steerInput, -1.0f);
}

TEST_F(InputManagerTest, SteeringKeepsItsValueWhileTheDriverIsOnFoot) {
    InputManager* input = External();
    auto* cameras = engine::GameObject::Create("CameraManager")->AddComponent<game::CameraManager>();
    auto* walker = engine::GameObject::Create("Walker")->AddComponent<game::FirstPersonController>();
    cameras->firstPersonController = walker;
    Next().Axis("axis1", 0.6f);
    Frame();
    walker->isActive = true;
    Next().Axis("axis1", -1.0f).KeyDown(KeyCode::W).KeyDown(KeyCode::P);
    Frame();
    EXPECT_FLOAT_EQ(input->steerInput, 0.6f);
    EXPECT_GT(input->throttleInput, 0.0f);
    EXPECT_TRUE(input->pauseSwitch);
}

TEST_F(InputManagerTest, DoublePressWithinPoint2Seconds) {
    struct Case {
        ControllerMode mode;
        int gapFrames;  // of 0.05 s
        bool expected;
    };
    for (const Case c : {Case{ControllerMode::External, 3, true}, Case{ControllerMode::External, 5, false},
                         Case{ControllerMode::Touch, 3, true}, Case{ControllerMode::Touch, 5, false}}) {
        Clean();
        SetUp();
        settings->controls.controllerMode = c.mode;
        InputManager* input = MakeInput();
        game::UITouchListener* pedal = Hud(input, InputManager::kThrottle);
        int flagged = 0, flaggedAtSecondPress = 0;
        for (int f = 0; f < 12; ++f) {
            const bool press = f == 1 || f == 1 + c.gapFrames;
            const bool release = f == 2 || f == 2 + c.gapFrames;
            if (c.mode == ControllerMode::External) {
                if (press) Next().KeyDown(KeyCode::W);
                if (release) Next().KeyUp(KeyCode::W);
            } else {
                pedal->isPressedDown = press;
                if (press) pedal->isPressed = true;
                if (release) pedal->isPressed = false;
            }
            Frame(0.05f);
            if (input->throttleDoubleClick) {
                ++flagged;
                if (f == 1 + c.gapFrames) ++flaggedAtSecondPress;
            }
        }
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " gap " << c.gapFrames);
        EXPECT_EQ(flagged, c.expected ? 1 : 0);
        EXPECT_EQ(flaggedAtSecondPress, c.expected ? 1 : 0);
    }
}

// A lesson that opens only the channels it lists to the keys.
struct LessonGate : game::DeviceGate {
    std::vector<int> open;
    bool DeviceMayWork(int channel) const override {
        return std::find(open.begin(), open.end(), channel) != open.end();
    }
};

TEST_F(InputManagerTest, DrivingSchoolKeepsThePlayersDevicesAndOpensToThemOnlyWhatTheLessonOpens) {
    settings->controls.controllerMode = ControllerMode::External;
    settings->controls.touchMode = game::TouchMode::Slider;
    settings->controls.steeringCurveMode = game::SteeringCurveMode::Log;
    settings->controls.useSteeringSmooth = true;
    settings->controls.gearboxMode = game::GearboxMode::H;
    level->mode = game::LevelMode::Tutorial;
    InputManager* input = MakeInput();
    EXPECT_EQ(input->inputMode, ControllerMode::External) << "the school drives on the player's controls";
    EXPECT_EQ(input->gearboxMode, game::GearboxMode::Auto);
    EXPECT_FALSE(input->isSteerSmoothOn);
    EXPECT_EQ(input->steerCurveMode, game::SteerCurveMode::Log);  // the curve is still the player's
    EXPECT_EQ(input->levelMode, game::LevelMode::Tutorial);

    // No lesson opens anything: keys of pedals, gears and switches do nothing; menu, pause and the
    // steering still work.
    Next().KeyDown(KeyCode::E).KeyDown(KeyCode::Space).KeyDown(KeyCode::Escape).KeyDown(KeyCode::W);
    Frame();
    EXPECT_FALSE(input->gearUp);
    EXPECT_FALSE(input->parkBrakeSwitch);
    EXPECT_TRUE(input->menuSwitch);
    Frames(40);
    EXPECT_EQ(input->throttleInput, 0.0f);
    Next().KeyUp(KeyCode::E).KeyUp(KeyCode::Space).KeyUp(KeyCode::Escape).KeyUp(KeyCode::W).KeyDown(KeyCode::P)
        .KeyDown(KeyCode::D);
    Frame();
    EXPECT_TRUE(input->pauseSwitch);
    Frames(40);
    EXPECT_FLOAT_EQ(input->steerInput, 1.0f);

    // The lesson opens the park brake and the throttle: their keys work, the gear key still not.
    LessonGate gate;
    gate.open = {InputManager::kParkBrake, InputManager::kThrottle};
    game::DeviceGate::Set(&gate);
    Next().KeyUp(KeyCode::P).KeyUp(KeyCode::D).KeyDown(KeyCode::E).KeyDown(KeyCode::Space).KeyDown(KeyCode::W);
    Frame();
    EXPECT_TRUE(input->parkBrakeSwitch);
    EXPECT_FALSE(input->gearUp);
    Frames(40);
    EXPECT_FLOAT_EQ(input->throttleInput, 1.0f);
    // Shut again while the key is held: the pedal lets go.
    gate.open.clear();
    Frames(40);
    EXPECT_EQ(input->throttleInput, 0.0f);
    game::DeviceGate::Clear(&gate);

    // Touch chosen: the lessons' wheel and button pedals, whatever the touch settings were.
    settings->controls.controllerMode = ControllerMode::Touch;
    settings->controls.steeringMode = game::SteeringMode::Arrows;
    input->LoadInputData();
    EXPECT_EQ(input->inputMode, ControllerMode::Touch);
    EXPECT_EQ(input->touchMode, game::TouchMode::Button);
    EXPECT_EQ(input->steerInputMode, game::SteeringMode::SteeringWheel);
    EXPECT_EQ(input->throttleType, InputType::Digital);
    game::UITouchListener* hudGearUp = Hud(input, InputManager::kGearUp);
    auto* wheel = engine::GameObject::Create("Wheel")->AddComponent<game::SteeringWheel>();
    input->steeringWheel = wheel;
    wheel->wheelBeingHeld = true;
    wheel->wheelAngle = 100.0f;
    Next().KeyUp(KeyCode::E).KeyUp(KeyCode::Space).KeyUp(KeyCode::W).KeyDown(KeyCode::E);
    Frame();
    EXPECT_FALSE(input->gearUp);
    EXPECT_NEAR(input->steerInput, 0.25f, 1e-5f);  // the wheel, through the curve
    hudGearUp->isPressed = true;
    Frame();
    EXPECT_TRUE(input->gearUp);
}

TEST_F(InputManagerTest, GearPositionsComeFromTheDevicesOnlyInExternalMode) {
    for (ControllerMode mode : {ControllerMode::External, ControllerMode::ExternalMouse}) {
        Clean();
        SetUp();
        settings->controls.controllerMode = mode;
        InputManager* input = MakeInput();
        game::UITouchListener* hud = Hud(input, InputManager::kGear1 + 2);
        Next().KeyDown(KeyCode::Alpha3);
        Frames(3);
        EXPECT_EQ(input->gearPosition_3, mode == ControllerMode::External);
        EXPECT_FALSE(input->gearPosition_2);
        Next().KeyUp(KeyCode::Alpha3);
        Frame();
        EXPECT_FALSE(input->gearPosition_3);
        hud->isPressed = true;
        Frame();
        EXPECT_EQ(input->gearPosition_3, mode == ControllerMode::ExternalMouse);
    }
}

TEST_F(InputManagerTest, SwitchesFireOncePerPressAndHeldControlsWhileHeld) {
    InputManager* input = External();
    Next().KeyDown(KeyCode::E).KeyDown(KeyCode::H);
    Frame();
    EXPECT_TRUE(input->gearUp);
    EXPECT_TRUE(input->hornSwitch);
    Frames(3);
    EXPECT_FALSE(input->gearUp);
    EXPECT_TRUE(input->hornSwitch);
    Next().KeyUp(KeyCode::H).KeyUp(KeyCode::E);
    Frame();
    EXPECT_FALSE(input->hornSwitch);
    // The controller's right bumper is the same control as E.
    Next().Button("button5", true);
    Frame();
    EXPECT_TRUE(input->gearUp);
    Frame();
    EXPECT_FALSE(input->gearUp);
    // Cruise control fires in the frame of the press like every switch; its held state is kept
    // beside it, so that holding the key for a second engages it as the HUD button does.
    Next().KeyDown(KeyCode::Z);
    Frame();
    EXPECT_TRUE(input->cruiseControlSwitch);
    EXPECT_TRUE(input->cruiseControlHeld);
    Frames(60);
    EXPECT_FALSE(input->cruiseControlSwitch);
    EXPECT_TRUE(input->cruiseControlHeld);
    Next().KeyUp(KeyCode::Z);
    Frame();
    EXPECT_FALSE(input->cruiseControlSwitch);
    EXPECT_FALSE(input->cruiseControlHeld);
}

TEST_F(InputManagerTest, ASwitchOnAHalfAxisFiresOnlyAtFullTravel) {
    game::InputData lights = game::DefaultInputLayout::Axis(ControlledParam::MainLights, 7, 0.0f, 1.0f);
    settings->controls.mapping.inputData.push_back(lights);
    InputManager* input = External();
    Next().Axis("axis7", 0.99f);
    Frame();
    EXPECT_FALSE(input->mainLightsSwitch);
    Next().Axis("axis7", 1.0f);
    Frame();
    EXPECT_TRUE(input->mainLightsSwitch);
}

TEST_F(InputManagerTest, PedalKindsFollowTheBindingInExternalModeAndTheTouchModeOtherwise) {
    struct Case {
        ControllerMode mode;
        game::TouchMode touch;
        bool throttleOnAxis;
        InputType expected;
    };
    const Case cases[] = {
        {ControllerMode::External, game::TouchMode::Button, false, InputType::Digital},
        {ControllerMode::External, game::TouchMode::Button, true, InputType::Analog},
        {ControllerMode::ExternalMouse, game::TouchMode::Slider, false, InputType::Analog},
        {ControllerMode::ExternalMouse, game::TouchMode::Button, true, InputType::Digital},
        {ControllerMode::Touch, game::TouchMode::Slider, false, InputType::Analog},
    };
    for (const Case& c : cases) {
        Clean();
        SetUp();
        settings->controls.controllerMode = c.mode;
        settings->controls.touchMode = c.touch;
        if (c.throttleOnAxis)
            settings->controls.mapping.inputData.push_back(
                game::DefaultInputLayout::Axis(ControlledParam::Throttle, 6, -1.0f, 1.0f));
        InputManager* input = MakeInput();
        EXPECT_EQ(input->throttleType, c.expected) << static_cast<int>(c.mode) << c.throttleOnAxis;
    }
}

// The default layout has W and S on binding 0 and the triggers beside them: the kind follows the
// control that moved, in both device modes.
TEST_F(InputManagerTest, PedalKindFollowsTheControlTheDriverUses) {
    for (ControllerMode mode : {ControllerMode::External, ControllerMode::ExternalMouse}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Clean();
        SetUp();
        settings->controls.controllerMode = mode;
        InputManager* input = MakeInput();
        ASSERT_EQ(input->throttleType, InputType::Digital) << "keys on binding 0";
        // Triggers rest at -1 and are read over their whole travel.
        Next().Axis("axis6", -1.0f).Axis("axis3", -1.0f);
        Frame();
        Next().Axis("axis6", 0.2f).Axis("axis3", -0.4f);
        Frame();
        EXPECT_EQ(input->throttleType, InputType::Analog);
        EXPECT_EQ(input->brakeType, InputType::Analog);
        EXPECT_FLOAT_EQ(input->throttleInput, 0.6f);
        // Released, the trigger leaves the kind as it was; a key held makes the pedal on/off again.
        Next().Axis("axis6", -1.0f).Axis("axis3", -1.0f);
        Frame();
        EXPECT_EQ(input->throttleType, InputType::Analog);
        Next().KeyDown(KeyCode::W);
        Frame();
        EXPECT_EQ(input->throttleType, InputType::Digital);
        EXPECT_EQ(input->brakeType, InputType::Analog);
        // A trigger resting just off its stop is not a pull.
        Next().KeyUp(KeyCode::W).Axis("axis6", -0.98f);
        Frames(5);
        EXPECT_EQ(input->throttleType, InputType::Digital);
    }
}

TEST_F(InputManagerTest, PedalsFromKeysTriggersAndHudSliders) {
    InputManager* input = External();
    Next().KeyDown(KeyCode::S).KeyDown(KeyCode::LeftShift);
    Frames(5);  // brake and clutch at 5 per second
    EXPECT_NEAR(input->brakeInput, 0.5f, 1e-5f);
    EXPECT_NEAR(input->clutchInput, 0.5f, 1e-5f);
    Next().KeyUp(KeyCode::S).KeyUp(KeyCode::LeftShift);
    Frames(20);
    // The right trigger over its whole travel, once seen at rest: untouched, a controller reports 0,
    // which must not read as half pulled.
    Next().Axis("axis6", 0.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(input->throttleInput, 0.0f);
    Next().Axis("axis6", -1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(input->throttleInput, 0.0f);
    Next().Axis("axis6", 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(input->throttleInput, 0.5f);
    Next().Axis("axis6", 1.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(input->throttleInput, 1.0f);

    Clean();
    SetUp();
    settings->controls.touchMode = game::TouchMode::Slider;
    input = MakeInput();
    auto* slider = engine::GameObject::Create("Throttle")->AddComponent<engine::Slider>();
    input->sldrThrottle = slider;
    slider->SetValue(0.6f);
    Frame();
    EXPECT_FLOAT_EQ(input->throttleInput, 0.6f);
}

TEST_F(InputManagerTest, CameraAxesFromKeysAndTheRightStick) {
    InputManager* input = External();
    input->controlledInputs[InputManager::kCamHorizontal].hasSmooth = false;
    Next().KeyDown(KeyCode::Keypad4).Axis("axis5", -1.0f);  // stick pushed up
    Frame();
    EXPECT_FLOAT_EQ(input->camHorizontalInput, -1.0f);
    EXPECT_FLOAT_EQ(input->camVerticalInput, 1.0f);  // sticks are read as they are
    Next().KeyUp(KeyCode::Keypad4).KeyDown(KeyCode::Keypad6).Axis("axis5", 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(input->camHorizontalInput, 1.0f);
    EXPECT_FLOAT_EQ(input->camVerticalInput, -0.5f);
}

TEST_F(InputManagerTest, StoredBindingsAreMergedByTheirControl) {
    using game::DefaultInputLayout;
    auto& stored = settings->controls.mapping.inputData;
    // Steer right on the pedal axis, gear up on button 9 (stored twice: the later one wins), an
    // entry never recorded for the throttle (the player left it unbound), and one naming no control.
    game::InputData never;
    never.controlledParam = ControlledParam::Throttle;
    game::InputData broken = DefaultInputLayout::Key(ControlledParam::Horn, KeyCode::J);
    broken.controlledParam = static_cast<ControlledParam>(99);
    stored = {DefaultInputLayout::Button(ControlledParam::GearUp, 3), never,
              DefaultInputLayout::Axis(ControlledParam::SteerRight, 3, 0.0f, 1.0f), broken,
              DefaultInputLayout::Button(ControlledParam::GearUp, 9)};
    engine::LogCapture log;
    InputManager* input = External();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "names no control"), 1);
    EXPECT_EQ(input->loadedInputData.inputData.size(), 5u);

    const auto& gearUp = input->controlledInputs[InputManager::kGearUp];
    for (const game::InputData& b : gearUp.inputData) EXPECT_EQ(b.name, "button9");  // HUD slots too
    EXPECT_TRUE(gearUp.alternativeInputs.empty());
    const auto& steer = input->controlledInputs[InputManager::kSteer];
    EXPECT_EQ(steer.inputData[0].name, "genericKey");
    EXPECT_EQ(steer.inputData[0].keyCode, static_cast<int>(KeyCode::A));
    EXPECT_EQ(steer.inputData[1].name, "axis3");
    EXPECT_EQ(steer.inputData[1].type, InputType::HalfAxis);
    // The unnamed entry is copied as it stands: the throttle is unbound.
    const auto& throttle = input->controlledInputs[InputManager::kThrottle];
    EXPECT_FALSE(throttle.inputData[0].name.has_value());
    EXPECT_EQ(throttle.inputData[0].type, InputType::Unknow);
    EXPECT_TRUE(throttle.alternativeInputs.empty());

    // E, the right arrow and W no longer do what the player moved elsewhere; A still steers left.
    Next().KeyDown(KeyCode::E).KeyDown(KeyCode::RightArrow).KeyDown(KeyCode::W).Axis("axis6", 1.0f);
    Frame();
    EXPECT_FALSE(input->gearUp);
    EXPECT_LE(input->steerInput, 0.0f);
    EXPECT_FLOAT_EQ(input->throttleInput, 0.0f);
    Next().Button("button9", true).Axis("axis3", 1.0f);
    Frame();
    EXPECT_TRUE(input->gearUp);
    EXPECT_FLOAT_EQ(input->steerInput, 1.0f);
}

TEST_F(InputManagerTest, WithoutATouchScreenTheChosenModeStandsAndNoSettingsGiveTheKeyboard) {
    engine::Input::Reset();
    engine::Input::AddBackend(std::make_shared<DesktopBackend>());
    ASSERT_FALSE(engine::Input::touchSupported());
    // Touch chosen on a desktop is the player's choice: the on-screen controls, worked with the mouse.
    settings->controls.controllerMode = ControllerMode::Touch;
    InputManager* input = MakeInput();
    EXPECT_EQ(input->inputMode, ControllerMode::Touch);
    settings->controls.controllerMode = ControllerMode::ExternalMouse;
    input->LoadInputData();
    EXPECT_EQ(input->inputMode, ControllerMode::ExternalMouse);
    // The driving school follows the same choice.
    level->mode = game::LevelMode::Tutorial;
    input->LoadInputData();
    EXPECT_EQ(input->inputMode, ControllerMode::ExternalMouse);
    // A level without loaded settings drives from the devices this machine has.
    level->mode = game::LevelMode::Gameplay;
    engine::Object::DestroyImmediate(settings->gameObject());
    input->LoadInputData();
    EXPECT_EQ(input->inputMode, ControllerMode::ExternalMouse);
}

TEST_F(InputManagerTest, HudButtonsFeedTheChannelsThroughTheEventSystem) {
    InputManager* input = MakeInput();  // touch, button pedals
    engine::Canvas* canvas = MakeCanvas();
    auto button = [&](const char* name, float x, game::UITouchType type) {
        engine::GameObject* go =
            engine::GameObject::CreateWith<engine::RectTransform>(name, canvas->transform());
        go->AddComponent<engine::Image>();
        static_cast<engine::RectTransform*>(go->transform())->SetRect({0, 0}, {0, 0}, {x, 100}, {100, 100});
        auto* l = go->AddComponent<game::UITouchListener>();
        l->uiTouchType = type;
        return l;
    };
    game::UITouchListener* pedal = button("Throttle", 1100, game::UITouchType::ClickAndHold);
    game::UITouchListener* lights = button("Lights", 700, game::UITouchType::OneClick);
    input->controlledInputs[InputManager::kThrottle].inputData[0].uiTouchListener = pedal;
    input->controlledInputs[InputManager::kMainLights].inputData[0].uiTouchListener = lights;
    auto* es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    es->SetInputSource(nullptr);

    // A finger holds the throttle while another taps the lights: one frame of lights.
    es->InjectPointer(0, {1100, 100}, engine::TouchPhase::Began);
    Frames(5);
    EXPECT_NEAR(input->throttleInput, 0.4f, 1e-5f);  // 4 per second for 0.1 s
    es->InjectPointer(1, {700, 100}, engine::TouchPhase::Began);
    Frame();
    EXPECT_FALSE(input->mainLightsSwitch);
    es->InjectPointer(1, {700, 100}, engine::TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(input->mainLightsSwitch);
    Frame();
    EXPECT_FALSE(input->mainLightsSwitch);
    EXPECT_GT(input->throttleInput, 0.4f);
    es->InjectPointer(0, {1100, 100}, engine::TouchPhase::Ended);
    Frames(30);
    EXPECT_EQ(input->throttleInput, 0.0f);
}

// A quick click (down and up between two frames, as on a slow frame) on a hold switch still works it
// once: the engine switch of the HUD is one.
TEST_F(InputManagerTest, AHoldSwitchClickedWithinOneFrameFiresOnce) {
    InputManager* input = MakeInput();
    engine::Canvas* canvas = MakeCanvas();
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Engine", canvas->transform());
    go->AddComponent<engine::Image>();
    static_cast<engine::RectTransform*>(go->transform())->SetRect({0, 0}, {0, 0}, {300, 100}, {100, 100});
    auto* engineSwitch = go->AddComponent<game::UITouchListener>();
    engineSwitch->uiTouchType = game::UITouchType::ClickAndHold;
    input->controlledInputs[InputManager::kStartEngine].inputData[0].uiTouchListener = engineSwitch;
    auto* es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    es->SetInputSource(nullptr);
    Frame();

    es->InjectPointer(0, {300, 100}, engine::TouchPhase::Began);
    es->InjectPointer(0, {300, 100}, engine::TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(input->startEngineSwitch);
    Frame();
    EXPECT_FALSE(input->startEngineSwitch);
    EXPECT_FALSE(engineSwitch->isPressed);

    // Held over frames it stays pressed until let go.
    es->InjectPointer(0, {300, 100}, engine::TouchPhase::Began);
    Frames(3);
    EXPECT_TRUE(engineSwitch->isPressed);
    es->InjectPointer(0, {300, 100}, engine::TouchPhase::Ended);
    Frame();
    EXPECT_FALSE(engineSwitch->isPressed);
}
