// A dented cab beside an intact one of the same model, from the same camera: the dent shows.

#include <cmath>
#include <cstdio>

#include "TruckScenarioFixture.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "game/app/DriveTestScene.h"
#include "game/control/CamSmoothFollow.h"
#include "game/control/CameraManager.h"
#include "tests/OffscreenShots.h"

namespace {

constexpr const char* kTractor = "Kordane_K420";
constexpr float kApart = 4.0f;  // m between the two trucks' centre lines

float Luma(const engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace

class TruckCrashScreenshot : public OffscreenSuite<TruckScenario> {
  protected:
    // How much the left truck's front (the intact one) differs from the right one's, pixel by pixel, as the
    // two stand side by side: the camera looks at them from far ahead through a narrow lens, so the two
    // fronts are nearly the same picture moved sideways.
    static float FrontDifference(const engine::Texture2D& shot, int shift) {
        float sum = 0.0f;
        int count = 0;
        for (int x = 380; x < 660 && x + shift < 1280; x += 2) {
            for (int y = 160; y < 500; y += 2) {
                sum += std::fabs(Luma(shot.GetPixel(x, y)) - Luma(shot.GetPixel(x + shift, y)));
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<float>(count) : 0.0f;
    }
};

TEST_F(TruckCrashScreenshot, ADentedCabBesideAnIntactOne) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    game::DriveTestScene::Build(engine::SceneManager::GetActiveScene(), kTractor);
    game::Vehicle* dented = engine::FindObjectOfType<game::Vehicle>();
    ASSERT_NE(dented, nullptr);
    game::Vehicle* intact = game::DriveTestScene::SpawnTruck(kTractor, kApart, 0.0f);
    ASSERT_NE(intact, nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The test places the camera itself: the level cameras stand still.
    if (auto* chase = game::CamSmoothFollow::Existing()) chase->SetEnabled(false);
    if (auto* cameras = game::CameraManager::Existing()) cameras->SetEnabled(false);
    // The pictures compare the two cabs: the driving HUD drawn over them is left out.
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>())
        canvas->gameObject()->SetActive(false);
    camera->SetEnabled(false);
    Seconds(3.0f);

    // Both fronts from far ahead and a little to the side, through a narrow lens.
    const engine::Vector3 between =
        (dented->transform()->position() + intact->transform()->position()) * 0.5f;
    camera->transform()->SetPosition(between + engine::Vector3(-6.0f, 4.5f, 38.0f));
    camera->transform()->LookAt(between + engine::Vector3(0.0f, 1.9f, 1.5f));
    camera->SetFieldOfView(14.0f);
    camera->SetEnabled(true);
    Frames(4);
    auto before = engine::Graphics::CaptureScreen();
    ASSERT_TRUE(before);

    // A hard hit on the left truck's front, off to its right corner, as a wall would give it.
    engine::Collision hit;
    const engine::Transform* t = dented->transform();
    hit.contacts.push_back(
        {t->TransformPoint(engine::Vector3(0.55f, 1.9f, 1.5f)), -t->forward(), 0.0f, nullptr, nullptr});
    hit.impulse = t->forward() * -180000.0f;
    hit.relativeVelocity = t->forward() * -10.0f;
    dented->HandleContact(hit);
    ASSERT_EQ(dented->crashData.size(), 1u);
    ASSERT_TRUE(intact->crashData.empty());
    Frames(4);
    auto after = CaptureShot("truck_dented_cab.png");
    ASSERT_TRUE(after);

    // The screen distance between the trucks: the shift at which the intact pair matched best.
    int bestShift = 0;
    float best = 1e9f;
    for (int shift = 200; shift < 420; shift += 1) {
        const float d = FrontDifference(*before, shift);
        if (d < best) best = d, bestShift = shift;
    }
    const float dentedDifference = FrontDifference(*after, bestShift);
    std::printf("fronts differ by %.4f intact and %.4f dented (shift %d px)\n", best, dentedDifference,
                bestShift);
    EXPECT_GT(dentedDifference, best * 1.3f + 0.002f) << "the dent should show against the intact cab";
}
