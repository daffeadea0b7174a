// A street of USA-WEST with its traffic at dusk, lamps on, from beside the road.

#include "LevelScenarioFixture.h"
#include "LevelShots.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "game/core/Settings.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/TrafficManager2.h"

class TrafficScreenshot : public LevelPictureScenario {};

TEST_F(TrafficScreenshot, TrafficAtDuskDrivesWithItsLampsOn) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    player->profile->time = 19.6f;
    player->SaveProfile();
    game::Settings::Instance()->gameplay.maxTraffic = 20;
    ASSERT_TRUE(StartLevelUndrawn() && returnedWith.empty());
    game::TrafficManager2* traffic = game::TrafficManager2::Existing();
    ASSERT_TRUE(traffic);
    ASSERT_TRUE(Until([&] { return traffic->runningCount() >= 20; }, 30.0f));
    Seconds(8.0f);
    // The vehicle with the most others near it: a street with traffic.
    game::IAVehicle* best = nullptr;
    int most = -1;
    for (game::IAVehicle* v : traffic->runningVehicles()) {
        int near = 0;
        for (game::IAVehicle* o : traffic->runningVehicles())
            if ((o->transform()->position() - v->transform()->position()).magnitude() < 60.0f) ++near;
        if (near > most && !v->parking) {
            most = near;
            best = v;
        }
    }
    ASSERT_NE(best, nullptr);
    engine::GameObject* eye = engine::GameObject::Create("TrafficEye");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetFieldOfView(55.0f);
    camera->SetFarClipPlane(2000.0f);
    const engine::Vector3 at = best->transform()->position();
    const engine::Vector3 fwd = best->transform()->forward();
    const engine::Vector3 right(fwd.z, 0, -fwd.x);
    eye->transform()->SetPosition(at + fwd * 18.0f + right * 7.0f + engine::Vector3(0, 4.0f, 0));
    eye->transform()->LookAt(at);
    LevelCamera()->SetEnabled(false);
    auto shot = Shoot("traffic_dusk_street.png", camera);
    ASSERT_TRUE(shot);
    std::printf("%d vehicles within 60 m of the %s in the picture\n", most, best->kindName.c_str());
}
