// The chase camera against the world's walls: a wall between the truck and the place the camera
// trails pulls it in front of the wall; the rig's own moving bodies never do; the camera goes back
// out once the wall is gone.

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/control/CamSmoothFollow.h"

namespace {

using engine::Vector3;

class ChaseCamera : public ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The truck's camera target 2 m up, facing +z: the camera trails 13 m behind it, towards -z.
        target = engine::GameObject::Create("CamTarget")->transform();
        target->SetPosition(Vector3(0, 2, 0));
        chase = engine::GameObject::Create("Chase")->AddComponent<game::CamSmoothFollow>();
        chase->distance = 13.0f;
        chase->SetTarget(target);
        chase->Snap();
    }

    // A box across the camera's way, `z` m along the truck's axis (behind it when negative).
    static engine::GameObject* Wall(float z, bool moving) {
        engine::GameObject* go = engine::GameObject::Create(moving ? "Trailer" : "Wall");
        go->transform()->SetPosition(Vector3(0, 3, z));
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20, 6, 0.4f));
        if (moving) go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return go;
    }

    float CameraZ() const { return chase->transform()->position().z; }

    engine::Transform* target = nullptr;
    game::CamSmoothFollow* chase = nullptr;
};

TEST_F(ChaseCamera, AWallBehindTheTruckPullsTheCameraInFrontOfItUntilItIsGone) {
    Frames(10);
    EXPECT_NEAR(CameraZ(), -13.0f, 0.3f) << "nothing in the way: the wanted distance";

    engine::GameObject* wall = Wall(-6.0f, false);  // its near face at -5.8
    Frames(10);
    EXPECT_GT(CameraZ(), -5.8f + 0.2f) << "the lens stays on the truck's side of the wall";
    EXPECT_LT(CameraZ(), -4.0f) << "pulled only as far as the wall";
    const Vector3 look = chase->transform()->forward();
    EXPECT_GT(look.z, 0.9f) << "still looking at the truck";

    wall->SetActive(false);
    Frames(10);
    EXPECT_NEAR(CameraZ(), -13.0f, 0.3f) << "back out once the wall is gone";
}

// A way once found clear is not trusted past a moved wall or a truck that drove on towards one.
TEST_F(ChaseCamera, AWallMovedIntoTheWayOrDrivenUpToPullsTheCameraInTheSameFrame) {
    chase->followVelocity = false;
    Frames(10);
    ASSERT_NEAR(CameraZ(), -13.0f, 0.3f);
    // A wall standing aside, moved across the way while the truck stands still.
    engine::GameObject* wall = Wall(-6.0f, false);
    wall->transform()->SetPosition(Vector3(40, 3, -6));
    Frames(5);
    ASSERT_NEAR(CameraZ(), -13.0f, 0.3f) << "a wall aside is no wall between";
    wall->transform()->SetPosition(Vector3(0, 3, -6));
    Frames(1);
    EXPECT_GT(CameraZ(), -5.8f + 0.2f) << "the moved wall counts at once";
    // A wall reaching in from the side (x from 3 m on): the truck edges sideways, a little a frame,
    // until the way runs into it.
    wall->transform()->SetPosition(Vector3(13, 3, -6));
    Frames(5);
    ASSERT_NEAR(CameraZ(), -13.0f, 0.3f);
    for (int frame = 0; frame < 40; ++frame) {
        const float x = 0.1f * float(frame);
        target->SetPosition(Vector3(x, 2, 0));
        Frames(1);
        const Vector3 camera = chase->transform()->position();
        if (camera.x >= 3.0f + 0.1f) {
            EXPECT_GT(CameraZ(), -5.8f + 0.2f) << "at x " << x << ": in front of the wall";
        }
    }
}

TEST_F(ChaseCamera, TheRigsOwnMovingBodiesDoNotPullTheCameraIn) {
    Wall(-6.0f, /*moving=*/true);
    Frames(10);
    EXPECT_NEAR(CameraZ(), -13.0f, 0.3f) << "a trailer behind the truck is looked through";
}

}  // namespace
