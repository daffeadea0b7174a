// The menu's orbit camera on a 1280 x 720 screen, driven by the mouse.

#include "ControlFixture.h"
#include "game/control/CameraOrbit.h"
#include "game/control/MouseTouchManager.h"

namespace {

// Builds a fresh rig for each test: a pivot object that carries the orbit component and a child
// container. The container is assigned before the first frame runs, so the component already has
// it by then.
class MenuCameraTest : public ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        engine::GameObject* pivot = engine::GameObject::Create("CameraOrbit");
        engine::GameObject* container = engine::GameObject::Create("Container", pivot->transform());
        orbit = pivot->AddComponent<game::CameraOrbit>();
        orbit->camerasContainer = container->transform();
        engine::PlayerLoop::RunFrame(0.02f);
    }
    game::CameraOrbit* orbit = nullptr;
};

}  // namespace

TEST_F(MenuCameraTest, DragsKeepThePitchBetweenLevelAndSixtyDegreesAndTurnFreely) {
    struct Case {
        float dy, dx;
        float pitch;
    };
    // A negative dy drags down the screen and raises the pitch. The two 2000 px drags go far
    // beyond the range and must stop at 60 and 0, while the 80 px drag lands inside it.
    for (const Case& c :
         std::vector<Case>{{-2000.0f, 0.0f, 60.0f}, {2000.0f, 0.0f, 0.0f}, {-80.0f, 0.0f, 30.0f}}) {
        SCOPED_TRACE(c.dy);
        orbit->transform()->SetEulerAngles(engine::Vector3::zero());
        orbit->smooth = 4;
        game::MouseTouchManager::OnMouseDown.Invoke();
        // Set after the press event, so the drag is measured from the screen centre and a level
        // view, whatever the press handler stored.
        orbit->startTouchPos = engine::Vector3(640, 360, 0);
        orbit->startEulerRot = engine::Vector3::zero();
        script->AtFrame(engine::Time::frameCount() + 1).MouseMove({640.0f + c.dx, 360.0f + c.dy});
        engine::PlayerLoop::RunFrame(0.02f);
        // 80 px on a 720 px screen is 120 reference pixels: 30 degrees at a smoothing of 4.
        EXPECT_NEAR(orbit->currentEulerRot.x, c.pitch, 1e-3f);
        // Ends this drag before the next case presses again.
        game::MouseTouchManager::OnMouseUp.Invoke();
        engine::PlayerLoop::RunFrame(0.02f);
        EXPECT_FALSE(orbit->isDrag);
    }
}

TEST_F(MenuCameraTest, TheZoomFitsTheShownVehicleToTheScreenAndStaysInItsLimits) {
    // 16:9: a truck of distance 10 at about 9.5, a trailer at about 8.6.
    EXPECT_NEAR(orbit->TruckDistance(10.0f), 9.5f, 0.05f);
    EXPECT_NEAR(orbit->TrailerDistance(10.0f), 8.6f, 0.05f);
    orbit->targetDistance = 24.0f;
    script->AtFrame(engine::Time::frameCount() + 1).Scroll({0.0f, -5.0f});
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_FLOAT_EQ(orbit->targetDistance, orbit->maxDistance);
    // This turn goes the other way from the last one, away from the maximum, so a distance that
    // moved would show instead of being hidden by the clamp.
    script->AtFrame(engine::Time::frameCount() + 1).Scroll({0.0f, 0.005f});
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_FLOAT_EQ(orbit->targetDistance, orbit->maxDistance) << "a wheel turn of 0.01 or less does nothing";
    // These calls build on each other: LookUp(true) has to be tried while the view is tilted, or
    // keeping the tilt would prove nothing.
    orbit->LookDown(true);
    EXPECT_EQ(orbit->targetRotation.x, 0.0f) << "the jobs screen without a job keeps the view level";
    orbit->LookDown();
    EXPECT_EQ(orbit->targetRotation.x, orbit->lookDownValue);
    orbit->LookUp(true);
    EXPECT_EQ(orbit->targetRotation.x, orbit->lookDownValue) << "the garage still showing keeps the tilt";
    orbit->LookUp();
    EXPECT_EQ(orbit->targetRotation.x, 0.0f);
}
