// A street of USA-WEST with its traffic at dusk, lamps on, from beside the road.

#include <cmath>

#include "LevelScenarioFixture.h"
#include "LevelShots.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "game/core/Settings.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/SemaforoController.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/world/LevelManager.h"
#include "game/truck/Vehicle.h"
#include "game/traffic/TrafficManager2.h"

class TrafficScreenshot : public LevelPictureScenario {
  protected:
    // Whether the lane of the stop line in front of `v` shows red (not the yellow both lanes share).
    static bool RedFor(const game::SemaforoController& light, const game::IAVehicle& v) {
        for (const game::SemaforoController::Lane* lane : {&light.laneA, &light.laneB})
            for (const auto& line : lane->barriers)
                if (line && (line->transform()->position() - v.transform()->position()).magnitude() < v.halfLength + 7.0f)
                    return !lane->red.empty() && lane->red.front() && lane->red.front()->activeSelf();
        return false;
    }
};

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

// A city junction at dusk: cars stand at the red light with their lamps on, the lights lit.
TEST_F(TrafficScreenshot, CarsWaitAtARedLightAtACityJunctionAtDusk) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    player->profile->time = 19.6f;
    player->SaveProfile();
    game::Settings::Instance()->gameplay.maxTraffic = game::TrafficManager2::kMaxTrafficLimit;
    ASSERT_TRUE(StartLevelUndrawn() && returnedWith.empty());
    game::TrafficManager2* traffic = game::TrafficManager2::Existing();
    ASSERT_TRUE(traffic);
    ASSERT_FALSE(traffic->trafficLights().empty()) << "the cities' junctions have lights";
    // The rig held in the air over a city block beside the nearest lit junction, out of every
    // lane: the streaming, the traffic's ring and its range follow it there.
    game::LevelManager* level = game::LevelManager::Existing();
    ASSERT_TRUE(level && level->currentVehicle && level->currentVehicle->rb);
    engine::Transform* truck = level->currentVehicleGo->transform();
    const game::SemaforoController* light = nullptr;
    for (const game::SemaforoController* l : traffic->trafficLights())
        if (!light || (l->transform()->position() - truck->position()).sqrMagnitude() <
                          (light->transform()->position() - truck->position()).sqrMagnitude())
            light = l;
    level->currentVehicle->rb->SetIsKinematic(true);
    truck->SetPosition(light->transform()->position() + engine::Vector3(45, 40, 45));
    // A vehicle standing at a down stop line, with the lamps of the dusk on.
    game::IAVehicle* waiting = nullptr;
    ASSERT_TRUE(Until(
        [&] {
            for (game::IAVehicle* v : traffic->runningVehicles())
                if (v->ahead.found && v->ahead.isTrafficBarrier && v->ahead.distance < 6.0f && v->curSpeed < 1.0f &&
                    v->loGO && v->loGO->activeSelf() && RedFor(*light, *v))
                    waiting = v;
            return waiting != nullptr;
        },
        240.0f))
        << "a vehicle waits at a red light";
    engine::GameObject* eye = engine::GameObject::Create("JunctionEye");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60.0f);
    camera->SetFarClipPlane(2000.0f);
    const engine::Vector3 at = waiting->transform()->position();
    const engine::Vector3 fwd = waiting->transform()->forward();
    const engine::Vector3 right(fwd.z, 0, -fwd.x);
    // From behind the waiting car and to its right: its tail and the red head it faces.
    eye->transform()->SetPosition(at - fwd * 14.0f + right * 5.0f + engine::Vector3(0, 4.5f, 0));
    eye->transform()->LookAt(at + fwd * 12.0f + engine::Vector3(0, 2.0f, 0));
    // The rig held in the air over the block can fall in the top of this view: hang it behind the
    // eye instead, still near enough that the traffic around the junction stays.
    truck->SetPosition(eye->transform()->position() - fwd * 30.0f + engine::Vector3(0, 30.0f, 0));
    const engine::Vector3 rigInView = camera->WorldToViewportPoint(truck->position());
    EXPECT_LT(rigInView.z, 0.0f) << "the rig held in the air is behind the camera, out of the picture";
    LevelCamera()->SetEnabled(false);
    auto shot = Shoot("traffic_dusk_junction_red.png", camera);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(waiting->loGO->activeSelf()) << "its head lamps are on";
    // The blocks around a junction are flat: nothing of the traffic near it stands above the street.
    for (game::IAVehicle* v : traffic->runningVehicles()) {
        const engine::Vector3 d = v->transform()->position() - at;
        if (engine::Vector3(d.x, 0, d.z).magnitude() < 150.0f)
            EXPECT_LT(std::abs(d.y), 3.0f) << "a " << v->kindName << " near the junction is on the street";
    }
}
