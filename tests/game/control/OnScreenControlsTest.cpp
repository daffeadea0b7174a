/*
 * Drives the on-screen wheel, pedal, stick and orbit camera and checks the values they hand on.
 * Most tests call the pointer handlers directly with made-up positions; one sends pointers through
 * an event system, and the orbiter reads the scripted mouse. Controls are placed from the
 * lower-left corner of a shared canvas, so expected values can be worked out from plain
 * coordinates. Frames or fixed steps are run where a control changes over time, as when the wheel
 * returns to centre.
 */
#include <cmath>

#include "ControlFixture.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIStyle.h"
#include "game/control/SliderAutoZero.h"
#include "game/control/SteeringWheel.h"
#include "game/control/TouchOrbiter.h"
#include "game/control/VirtualJoystick.h"

using engine::Vector2;
using engine::Vector3;

class OnScreenControlsTest : public ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        canvas = MakeCanvas();
    }

    // A wheel of 200 units centred at (400, 300).
    game::SteeringWheel* MakeWheel() {
        game::SteeringWheel* wheel = game::SteeringWheel::Create(canvas->transform(), 200);
        RT(wheel)->SetRect({0, 0}, {0, 0}, {400, 300}, {200, 200});
        return wheel;
    }

    // A pointer at `degrees` clockwise from straight up, `radius` pixels from the centre.
    static engine::PointerEventData At(Vector2 centre, float degrees, float radius = 80) {
        engine::PointerEventData e;
        const float r = degrees * engine::Mathf::Deg2Rad;
        // Sine goes to x and cosine to y, which puts 0 degrees at the top and makes angles grow
        // clockwise: around (400, 300), 90 degrees at radius 80 is (480, 300).
        e.position = centre + Vector2(std::sin(r), std::cos(r)) * radius;
        return e;
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(OnScreenControlsTest, WheelTurnsClockwiseOnBothHalvesAndReturnsToCentre) {
    game::SteeringWheel* wheel = MakeWheel();
    const Vector2 c(400, 300);
    // The press only sets the reference angle. The drags then add 90 and 60 degrees, giving 150,
    // and 150 of the 200 degree limit is 0.75.
    wheel->PressEvent(At(c, 0));
    wheel->DragEvent(At(c, 90));
    wheel->DragEvent(At(c, 150));
    wheel->ReleaseEvent(At(c, 150));
    EXPECT_NEAR(wheel->wheelAngle, 150.0f, 1e-3f);
    EXPECT_NEAR(wheel->GetClampedValue(), 0.75f, 1e-5f);
    EXPECT_FALSE(wheel->wheelBeingHeld);
    // 200 degrees per second: 150 degrees take 0.75 s.
    Frames(29, 0.025f);
    // 29 frames of 0.025 s are 0.725 s, which takes off 145 of the 150 degrees. The next frame
    // could take off another 5 and must stop at exactly zero.
    EXPECT_NEAR(wheel->wheelAngle, 5.0f, 1e-3f);
    Frame(0.025f);
    EXPECT_EQ(wheel->wheelAngle, 0.0f);

    // Counter-clockwise on the left half turns it left; the picture turns with it.
    wheel->PressEvent(At(c, 0));
    wheel->DragEvent(At(c, -60));
    Frame();
    EXPECT_NEAR(wheel->wheelAngle, -60.0f, 1e-3f);
    // Turning the up vector by the picture's rotation shows where the wheel's top went: 60 degrees
    // to the left is about (-0.87, 0.5).
    const Vector3 top = wheel->transform()->localRotation() * Vector3::up();
    EXPECT_NEAR(top.x, -std::sin(60 * engine::Mathf::Deg2Rad), 1e-4f);
    EXPECT_NEAR(top.y, 0.5f, 1e-4f);
}

TEST_F(OnScreenControlsTest, WheelLeavesItsLimitAsSoonAsTheFingerTurnsBack) {
    game::SteeringWheel* wheel = MakeWheel();
    const Vector2 c(400, 300);
    wheel->PressEvent(At(c, 0));
    // Each step is 90 degrees clockwise, including the one from 180 to -90, where the raw angle
    // jumps by -270 and must be read as +90.
    for (float a : {90.0f, 180.0f, -90.0f, 0.0f, 90.0f}) wheel->DragEvent(At(c, a));  // 450 degrees
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 200.0f);
    // Turning back 30 degrees gives 200 - 30 = 170. If the excess were kept, 450 - 30 = 420 would
    // still sit at the limit and the wheel would seem stuck.
    wheel->DragEvent(At(c, 60));
    EXPECT_NEAR(wheel->wheelAngle, 170.0f, 1e-3f);
}

TEST_F(OnScreenControlsTest, DragsNearTheCentreOnlyMoveTheReference) {
    game::SteeringWheel* wheel = MakeWheel();
    const Vector2 c(400, 300);
    wheel->PressEvent(At(c, 0));
    // So close to the centre small moves make large angles: one pixel sideways is almost 4 degrees
    // at 15 px but less than 1 at 80 px.
    wheel->DragEvent(At(c, 90, 15));  // within 20 px: no turn
    EXPECT_EQ(wheel->wheelAngle, 0.0f);
    wheel->DragEvent(At(c, 120));  // continues from 90, not from 0
    EXPECT_NEAR(wheel->wheelAngle, 30.0f, 1e-3f);
}

TEST_F(OnScreenControlsTest, WheelFollowsItsPlaceOnScreenAndTakesTheEventSystemsPointers) {
    game::SteeringWheel* wheel = MakeWheel();
    // The HUD moved after the wheel was made (a resize): the press measures the centre again.
    RT(wheel)->SetRect({0, 0}, {0, 0}, {700, 400}, {200, 200});
    auto* es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Without an input source the injected pointers are the ones the event system handles. The
    // same id, 0, ties the press, move and release into one gesture.
    es->SetInputSource(nullptr);
    const Vector2 c(700, 400);
    es->InjectPointer(0, At(c, 0).position, engine::TouchPhase::Began);
    Frame();
    EXPECT_TRUE(wheel->wheelBeingHeld);
    EXPECT_EQ(wheel->centerPoint, c);
    es->InjectPointer(0, At(c, 90).position, engine::TouchPhase::Moved);
    Frame();
    EXPECT_NEAR(wheel->wheelAngle, 90.0f, 1e-3f);
    es->InjectPointer(0, At(c, 90).position, engine::TouchPhase::Ended);
    Frame();
    EXPECT_FALSE(wheel->wheelBeingHeld);
}

TEST_F(OnScreenControlsTest, PedalSliderSpringsBackAtTheNextFixedStep) {
    game::SliderAutoZero* pedal = game::SliderAutoZero::Create(canvas->transform(), {90, 260}, "Throttle",
                                                               engine::UIStyle::Default().positive);
    ASSERT_TRUE(pedal->slider);
    pedal->PointerDown();
    pedal->slider->SetValue(0.6f);
    // A fixed step with the pedal held must leave the value alone; the same step after the release
    // clears it.
    engine::PlayerLoop::RunFixedStep();
    EXPECT_FLOAT_EQ(pedal->slider->value(), 0.6f);
    pedal->PointerUp();
    engine::PlayerLoop::RunFixedStep();
    EXPECT_EQ(pedal->slider->value(), 0.0f);
    // Leaving the cab with the pedal held lets it go too.
    pedal->PointerDown();
    pedal->slider->SetValue(0.8f);
    // No fixed step follows, so the reset itself has to clear both the pressed flag and the value.
    pedal->ForceReset();
    EXPECT_FALSE(pedal->isPressed);
    EXPECT_EQ(pedal->slider->value(), 0.0f);
}

TEST_F(OnScreenControlsTest, StickValuesClampAtOneBaseWidthAndReleaseCentresTheKnob) {
    game::VirtualJoystick* stick = game::VirtualJoystick::Create(canvas->transform(), 160);
    RT(stick)->SetRect({0, 0}, {0, 0}, {300, 200}, {160, 160});
    engine::PointerEventData e;
    // The offset from the base centre is (320, 40). Divided by the width of 160 it gives (2,
    // 0.25), and x is then cut to 1 without scaling y down.
    e.position = {300 + 2 * 160, 200 + 40};
    stick->OnDrag(e);
    EXPECT_FLOAT_EQ(stick->x, 1.0f);
    EXPECT_FLOAT_EQ(stick->y, 0.25f);
    EXPECT_NEAR(stick->stick->localPosition().x, 320.0f, 1e-3f);  // the knob follows without limit
    stick->OnEndDrag(e);
    EXPECT_EQ(stick->x, 0.0f);
    EXPECT_EQ(stick->y, 0.0f);
    EXPECT_EQ(stick->stick->localPosition(), Vector3::zero());
    e.position = {300 - 80, 200};
    stick->OnDrag(e);
    EXPECT_FLOAT_EQ(stick->x, -0.5f);
    // Disabled in the middle of a drag, with no end event, the stick must not keep its last value
    // of -0.5.
    stick->SetEnabled(false);
    EXPECT_EQ(stick->x, 0.0f);
}

TEST_F(OnScreenControlsTest, OrbiterTurnsWithTheSquareOfTheDragAndEasesTowardItsPlace) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* orbit = cam->AddComponent<game::TouchOrbiter>();
    orbit->target = target->transform();
    orbit->xSens = 10;
    // Speeds this high finish the easing within a frame, so the position can be compared with the
    // exact orbit point.
    orbit->posSpeed = 1000;  // arrives at once
    orbit->rotSpeed = 1000;
    Next().MouseMove({500, 300}).MouseButton(0, true);
    Frame();
    EXPECT_TRUE(orbit->isDragging);
    EXPECT_EQ(orbit->direction, Vector3(0, 0, -10));
    EXPECT_EQ(orbit->angle, 0.0f);
    // 100 px to the left of the press: 100 / 10 / 10 = 1 degree per frame, for as long as it is held.
    Next().MouseMove({400, 300});
    Frames(5);
    EXPECT_NEAR(orbit->angle, 5.0f, 1e-4f);
    // The starting offset turned by 5 degrees about the vertical axis, roughly (-0.87, 0, -9.96).
    const Vector3 expected = engine::Quaternion::AngleAxis(5.0f, Vector3::up()) * Vector3(0, 0, -10);
    EXPECT_NEAR((cam->transform()->position() - expected).magnitude(), 0.0f, 1e-3f);
    Next().MouseButton(0, false);
    Frames(3);
    EXPECT_FALSE(orbit->isDragging);
    // Three more frames after the release add nothing: the angle grows only while the button is
    // held.
    EXPECT_NEAR(orbit->angle, 5.0f, 1e-4f);
}
