/*
 * Loads the demo scene on a real GL device and judges the captured picture by the colours at
 * chosen world points. A point is found from a named object's local axes, projected by the main
 * camera and read as a pixel, so the tests follow the objects if they move. Thresholds are loose
 * and mostly compare two spots, or the same spot before and after a change.
 */
#include "RenderFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

class DemoSceneTest : public RenderGlTest {
  protected:
    void SetUp() override {
        RenderGlTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // scene would be loaded without a device.
        if (IsSkipped()) return;
        DemoScene::Register();
        SceneManager::LoadScene(DemoScene::kName);
        camera_ = Camera::main();
        ASSERT_TRUE(camera_);
    }

    // Reads whatever is drawn at that pixel; nothing checks that the point is in view or not
    // hidden behind something nearer.
    Color At(const Texture2D& t, const Vector3& world) const {
        const Vector3 s = camera_->WorldToScreenPoint(world);
        return t.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // The name must belong to an object in the loaded scene, as the result of Find is used
    // unchecked.
    Vector3 PointOf(const char* name, const Vector3& local) const {
        return GameObject::Find(name)->transform()->TransformPoint(local);
    }

    Camera* camera_ = nullptr;
};

TEST_F(DemoSceneTest, ShowsSkyLightFogAndTheMirror) {
    auto pic = Capture(3);
    ASSERT_TRUE(pic);
    Save(*pic, "demo_scene");

    // Sky: blue above, paler towards the horizon.
    const Color top = pic->GetPixel(kWidth / 2, kHeight - 3);
    // This is 20 m up at 1000 m out, about one degree above the horizon.
    const Color low = At(*pic, camera_->transform()->position() + Vector3(0, 0.02f, 1) * 1000.0f);
    EXPECT_GT(top.b, top.r + 0.25f);
    EXPECT_GT(top.b, 0.6f);
    EXPECT_GT(low.r, top.r + 0.2f) << "the horizon is hazier than the zenith";

    // The crate's face towards the sun is lit red, its other face only by ambient light.
    const Color lit = At(*pic, PointOf("RedCrate", {0, 0.1f, -0.52f}));
    const Color shade = At(*pic, PointOf("RedCrate", {0.52f, 0.1f, 0}));
    EXPECT_GT(lit.r, 0.6f);
    EXPECT_LT(lit.g, 0.35f);
    EXPECT_GT(lit.r, shade.r + 0.15f);

    // The tower 220 m out is lost in the fog.
    EXPECT_LT(Distance(At(*pic, PointOf("FarTower", {0, 0.1f, -0.5f})), RenderSettings::fogColor()), 0.06f);

    // The roadside screen shows the second camera's view: not blank, not one flat colour.
    float lo = 1, hi = 0;
    // Twelve samples between -0.96 and 0.96 across and -0.72 and 0.72 up. A dark screen fails the
    // limit on hi, an even one the limit on the spread.
    for (float u : {-0.3f, -0.1f, 0.1f, 0.3f}) {
        for (float v : {-0.3f, 0.0f, 0.3f}) {
            const Color c = At(*pic, PointOf("MirrorScreen", {u * 3.2f, v * 2.4f, 0}));
            lo = std::min(lo, c.grayscale());
            hi = std::max(hi, c.grayscale());
        }
    }
    EXPECT_GT(hi, 0.35f);
    EXPECT_GT(hi - lo, 0.1f);
}

TEST_F(DemoSceneTest, LampWarmsTheWallAndTheBallKeepsABlobShadow) {
    auto before = Capture(2);
    ASSERT_TRUE(before);
    const Vector3 wallSpot = PointOf("Wall", {0.52f, 0.2f, 0.0f});
    const Vector3 ground = PointOf("Ball", {0, -0.88f, 0});
    // The same height as the spot under the ball but 2.5 local units aside, as a reference for
    // unshadowed ground.
    const Vector3 openGround = PointOf("Ball", {2.5f, -0.88f, 0});
    const Color warm = At(*before, wallSpot);
    const Color blob = At(*before, ground);
    GameObject::Find("Lamp")->GetComponent<Light>()->SetEnabled(false);
    GameObject::Find("BlobShadow")->SetActive(false);
    auto after = Capture(1);
    const Color cold = At(*after, wallSpot);
    EXPECT_GT(warm.r, cold.r + 0.1f);
    EXPECT_GT(warm.r - warm.b, cold.r - cold.b) << "the lamp light is orange";
    // The lamp went off along with the shadow and cannot have added light, so the brighter ground
    // comes from hiding the shadow.
    EXPECT_LT(blob.grayscale(), At(*after, ground).grayscale() - 0.05f);
    EXPECT_NEAR(At(*after, ground).grayscale(), At(*after, openGround).grayscale(), 0.1f);
}
