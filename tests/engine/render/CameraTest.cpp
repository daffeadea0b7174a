/*
 * Checks a camera's mapping between world, viewport and screen, and how cameras are found by tag
 * and enabled state. Points are sent to the picture and back, so an error in either direction
 * shows as a distance from the start. The pixel figures rest on the fixture's 640 x 360 screen,
 * with y counted upwards from the bottom. Each test builds its cameras on fresh GameObjects
 * through one helper.
 */
#include "RenderFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

class CameraTest : public RenderStateTest {
  protected:
    Camera* MakeCamera(const Vector3& position, const Quaternion& rotation = Quaternion::identity()) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPositionAndRotation(position, rotation);
        return go->AddComponent<Camera>();
    }
};

// The world is left-handed (X right, Y up, Z forward): what is to the camera's right must land on
// the right of the picture, what is above on the upper half.
TEST_F(CameraTest, WorldPointsLandOnTheRightSideOfThePicture) {
    struct Case {
        const char* name;
        Quaternion rotation;
        Vector3 point;  // in the camera's own axes: right, up, forward
        bool right, up;
    };
    // Turned 90 degrees about up, the camera looks along +X and its right is -Z. From (5, 2, -3)
    // the point {1, 1, 8} is then at world (13, 3, -4), still right of and above the centre.
    const Case cases[] = {
        {"ahead right", Quaternion::identity(), {2, 0.5f, 10}, true, true},
        {"ahead left low", Quaternion::identity(), {-2, -0.5f, 10}, false, false},
        {"turned to +X", Quaternion::AngleAxis(90, Vector3::up()), {1, 1, 8}, true, true},
        {"turned and pitched", Quaternion::Euler(20, -130, 0), {-3, 2, 15}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = MakeCamera({5, 2, -3}, c.rotation);
        const Transform* t = cam->transform();
        const Vector3 world =
            t->position() + t->right() * c.point.x + t->up() * c.point.y + t->forward() * c.point.z;
        const Vector3 s = cam->WorldToScreenPoint(world);
        EXPECT_EQ(s.x > Screen::width() / 2.0f, c.right);
        EXPECT_EQ(s.y > Screen::height() / 2.0f, c.up);
        // The screen point's z is the distance along the camera's forward axis, not the
        // straight-line distance to the point.
        EXPECT_NEAR(s.z, c.point.z, 1e-3f);
        // And back: the ray through that pixel passes through the point.
        const Ray ray = cam->ScreenPointToRay(s);
        // The dot product gives the distance along the ray to the place nearest the point, so what
        // remains is how far the ray misses it.
        const Vector3 back = ray.GetPoint(Vector3::Dot(world - ray.origin, ray.direction));
        EXPECT_LT((back - world).magnitude(), 1e-2f);
        EXPECT_LT((cam->ScreenToWorldPoint(s) - world).magnitude(), 1e-2f);
        // Destroyed at once, so that the next case does not start with this camera still in the
        // scene.
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ViewportRoundTripsInPerspectiveAndOrthographic) {
    Camera* cam = MakeCamera({0, 10, 0}, Quaternion::Euler(90, 0, 0));
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam->SetOrthographic(ortho);
        cam->SetOrthographicSize(4);
        for (const Vector3 v : {Vector3(0.5f, 0.5f, 5), Vector3(0.1f, 0.9f, 2), Vector3(1, 0, 9)}) {
            const Vector3 w = cam->ViewportToWorldPoint(v);
            const Vector3 again = cam->WorldToViewportPoint(w);
            EXPECT_LT((again - v).magnitude(), 1e-3f) << v.x << "," << v.y << "," << v.z;
        }
        // Looking straight down, the viewport's top is the camera's up: world +Z.
        EXPECT_GT(cam->ViewportToWorldPoint({0.5f, 1, 5}).z, 0.0f);
    }
    // The loop ends in orthographic mode, where the size is half the view's height: the top edge
    // lies 4 units from the camera's z of 0, at any depth.
    EXPECT_NEAR(cam->ViewportToWorldPoint({0.5f, 1, 5}).z, 4.0f, 1e-3f);
}

TEST_F(CameraTest, ViewportRectAndTargetSetThePixelSize) {
    Camera* cam = MakeCamera(Vector3::zero());
    cam->SetRect({0.5f, 0, 0.5f, 0.5f});
    // The rect is in fractions of the screen: half of 640 x 360 gives 320 x 180, starting at x =
    // 320. A point straight ahead lands in the middle of that, at 320 + 160 = 480 and 90.
    EXPECT_EQ(cam->pixelRect(), Rect(320, 0, 320, 180));
    EXPECT_FLOAT_EQ(cam->aspect(), 320.0f / 180.0f);
    const Vector3 s = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(s.x, 480, 1e-2f);
    EXPECT_NEAR(s.y, 90, 1e-2f);
    cam->SetTargetTexture(RenderTexture::Create(200, 100));
    // The same fractions now apply to the texture instead of the screen: 0.5 * 200 = 100.
    EXPECT_EQ(cam->pixelWidth(), 100);
    cam->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->SetFieldOfView(500);
    // The field of view is clamped, so 500 becomes 179.
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 179.0f);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCamera) {
    Camera* a = MakeCamera(Vector3::zero());
    // An enabled camera without the tag is not taken as a fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* b = MakeCamera(Vector3::one());
    b->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Disabling also takes the camera out of the list, which leaves only the untagged one.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    EXPECT_EQ(Camera::allCameras()[0], a);
}
