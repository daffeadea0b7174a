// The driver's look to the sides from the seat: the camera axis turns the view while held and lets
// it swing back, a drag begun in the middle of the screen keeps turning while the pointer is held
// away and a second press there centres it, the turn never passes its limit, and it is the
// camera's own turn on the seat's mount, never another mount's.

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "engine/math/Quaternion.h"
#include "game/control/CamCockpitSwipe.h"
#include "game/control/CameraManager.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kW = 1280, kH = 720;

class CockpitLook : public ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        look = engine::GameObject::Create("Input")->AddComponent<game::CamCockpitSwipe>();
    }
    // Frames of the look with the axis at `axis` and the pointer (held or not) at x in the middle row.
    void Run(int frames, float axis, bool held = false, float x = kW / 2) {
        for (int i = 0; i < frames; ++i) look->Step(kDt, axis, held, x, kH / 2, kW, kH);
    }
    game::CamCockpitSwipe* look = nullptr;
};

TEST_F(CockpitLook, TheAxisTurnsTheViewWhileHeldAndItSwingsBack) {
    Run(120, 1.0f);
    EXPECT_NEAR(look->finalX, float(look->maxAngle), 0.5f) << "held right: all the way right";
    Run(120, -0.5f);
    EXPECT_NEAR(look->finalX, -0.5f * float(look->maxAngle), 0.5f) << "half left: half way";
    Run(120, 0.0f);
    EXPECT_NEAR(look->finalX, 0.0f, 0.5f) << "let go: back ahead";
}

TEST_F(CockpitLook, AMiddleDragKeepsTurningAndAMiddlePressCentres) {
    // A press away from the middle starts nothing.
    Run(1, 0.0f, false);
    Run(30, 0.0f, true, 100.0f);
    EXPECT_FLOAT_EQ(look->finalX, 0.0f);
    Run(1, 0.0f, false);

    // Pressed in the middle, then held 60 px to the right: the view keeps turning right.
    Run(1, 0.0f, true, kW / 2);
    Run(10, 0.0f, true, kW / 2 + 60);
    const float after10 = look->finalX;
    Run(10, 0.0f, true, kW / 2 + 60);
    EXPECT_GT(after10, 0.0f);
    EXPECT_NEAR(look->finalX, 2 * after10, 1e-3f) << "turning at a rate set by how far the pointer is held";
    Run(2000, 0.0f, true, kW / 2 + 600);
    EXPECT_FLOAT_EQ(look->finalX, float(look->maxAngle)) << "never past the limit";
    Run(1, 0.0f, false);
    EXPECT_TRUE(look->releasedClick);
    EXPECT_FALSE(look->isClickCentered) << "left where it was turned";
    EXPECT_FLOAT_EQ(look->finalX, float(look->maxAngle));

    // A second press in the middle swings it back ahead.
    Run(1, 0.0f, true, kW / 2);
    Run(1, 0.0f, false);
    Run(180, 0.0f, false);
    EXPECT_FLOAT_EQ(look->clickFinalX, 0.0f);
    EXPECT_TRUE(look->isClickCentered);

    // Where the swipe owns the pointer, only the axis turns the view.
    look->takesPointer = false;
    Run(1, 0.0f, true, kW / 2);
    Run(30, 0.0f, true, kW / 2 + 60);
    EXPECT_FLOAT_EQ(look->finalX, 0.0f);
}

TEST_F(CockpitLook, TheTurnIsTheCamerasOwnOnTheSeatsMountOnly) {
    auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<game::CameraManager>();
    engine::Transform* seat = engine::GameObject::Create("CameraPos1")->transform();
    engine::Transform* mirror = engine::GameObject::Create("CameraPos5")->transform();
    seat->SetLocalEulerAngles(engine::Vector3(8, 0, 0));  // the seat's mount looks a little down
    cameras->cameraCockpitContainer = seat;
    engine::Transform* camera = engine::GameObject::Create("Camera")->transform();
    camera->SetParent(seat, false);
    look->cameraManager = cameras;
    look->cam = camera;

    Run(200, 1.0f);
    look->ApplyLook();
    EXPECT_NEAR(camera->localEulerAngles().y, float(look->maxAngle), 0.5f);
    EXPECT_NEAR(seat->localEulerAngles().x, 8.0f, 1e-3f) << "the mount keeps its own aim";
    EXPECT_NEAR(seat->localEulerAngles().y, 0.0f, 1e-3f);

    camera->SetParent(mirror, false);
    camera->SetLocalRotation(engine::Quaternion::identity());
    look->ApplyLook();
    EXPECT_NEAR(engine::Quaternion::Angle(camera->localRotation(), engine::Quaternion::identity()), 0.0f, 1e-3f)
        << "on another mount the camera is left alone";
}

}  // namespace
