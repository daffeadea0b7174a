// The level as the player sees it from the chase camera on USA-WEST, and the same view after the
// world was recentred under the rig.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "LevelScenarioFixture.h"
#include "LevelShots.h"
#include "engine/math/Random.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "game/control/CamSmoothFollow.h"
#include "game/control/CameraManager.h"
#include "game/world/WeatherManager.h"

class LevelScreenshot : public LevelPictureScenario {
  protected:
    static constexpr int kDrySeed = 7;
};

TEST_F(LevelScreenshot, TheChaseCameraSeesTheRigOnTheMapAndARecentreChangesNothingInThePicture) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    player->profile->time = 12.0f;  // a midday sky over the rig
    player->SaveProfile();
    // The same draws every run: the weather's pick, and so the sky, does not change between runs.
    engine::Random::InitState(kDrySeed);
    const bool ready = StartLevelUndrawn();
    ASSERT_TRUE(ready && returnedWith.empty());
    Seconds(3.0f);
    if (const game::WeatherManager* weather = game::WeatherManager::Existing())
        EXPECT_FALSE(weather->selectedWeatherType == game::WeatherType::Rainy ||
                     weather->selectedWeatherType == game::WeatherType::Stormy)
            << "the seed gives a dry day";
    auto before = Shoot("level_chase.png");
    ASSERT_TRUE(before);

    // Carry the whole world and the rig 760 m away from the origin, as a drive would, and let the
    // periodic check bring it back.
    auto* recenter = game::RecenterWorldManager::Existing();
    auto* level = game::LevelManager::Existing();
    const engine::Vector3 away(760, 0, 0);
    // The camera rides on the chase camera's follow rig: carry the rig.
    engine::Transform* camera = game::CameraManager::Instance()->cameraGame->transform()->root();
    for (engine::Transform* t : {recenter->mapContainer.get(), level->currentVehicle->transform(),
                                 level->currentTrailer->transform(), camera})
        t->SetPosition(t->position() + away);
    // The carry is no travel for the follow rig either.
    if (game::CamSmoothFollow* follow = game::CamSmoothFollow::Existing()) follow->OnRecenter();
    recenter->virtualTruckPosition = recenter->virtualTruckPosition - away;
    recenter->currentTrailerOrigin = recenter->currentTrailerOrigin + away;
    bool recentred = false;
    engine::EventHandle handle = game::RecenterWorldManager::onRecenterEnd +=
        [&recentred](const std::string&) { recentred = true; };
    ASSERT_TRUE(Until([&recentred] { return recentred; }, 15.0f));
    game::RecenterWorldManager::onRecenterEnd -= handle;
    EXPECT_LT(std::fabs(level->currentVehicle->transform()->position().x), 0.5f) << "the world came back";
    auto after = Shoot("level_chase_recentred.png");
    ASSERT_TRUE(after);

    // Sky, ground and the rig: a scene, not a blank screen.
    const engine::Color top = before->GetPixel(640, 710);
    EXPECT_GT(top.b, top.r) << "sky at the top";
    // The rig stands in the middle of the picture: its band is not the even fog of empty ground.
    double sum = 0, sumSquares = 0;
    int count = 0;
    for (int y = 250; y < 560; y += 3)
        for (int x = 440; x < 840; x += 3) {
            const engine::Color c = before->GetPixel(x, y);
            const double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            sum += luma;
            sumSquares += luma * luma;
            ++count;
        }
    const double mean = sum / count;
    EXPECT_GT(std::sqrt(std::max(0.0, sumSquares / count - mean * mean)), 0.08)
        << "the rig is in view, not an empty fog";
    double difference = 0;
    int samples = 0;
    for (int y = 0; y < 720; y += 4)
        for (int x = 0; x < 1280; x += 4) {
            const engine::Color a = before->GetPixel(x, y), b = after->GetPixel(x, y);
            difference += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
            ++samples;
        }
    std::printf("mean colour difference after the recentre: %.4f\n", difference / samples);
    EXPECT_LT(difference / samples, 0.02) << "the recentre shows in the picture";
}
