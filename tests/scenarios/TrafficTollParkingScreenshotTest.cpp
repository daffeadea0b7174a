// The toll plaza of USA-WEST with the player's truck under a lifted arm, and the big station's car
// park with the traffic's cars in its bays.

#include <algorithm>
#include <set>

#include "LevelScenarioFixture.h"
#include "engine/math/Random.h"
#include "LevelShots.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "game/core/Settings.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/ParkingControllerGame.h"
#include "game/traffic/PeajeController.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/WaypointGame.h"

namespace {

using engine::Vector3;

class TollParkingScreenshot : public LevelPictureScenario {
  protected:
    static engine::Camera* Eye(const Vector3& at, const Vector3& look) {
        engine::GameObject* eye = engine::GameObject::Create("ShotEye");
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->SetFieldOfView(55.0f);
        camera->SetFarClipPlane(2000.0f);
        eye->transform()->SetPosition(at);
        eye->transform()->LookAt(look);
        return camera;
    }
};

TEST_F(TollParkingScreenshot, TheTruckPassesUnderTheLiftedArm) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    game::Settings::Instance()->gameplay.maxTraffic = 0;
    ASSERT_TRUE(StartLevelUndrawn() && returnedWith.empty());
    game::TrafficManager2* traffic = game::TrafficManager2::Existing();
    ASSERT_TRUE(traffic && !traffic->tollBooths().empty());
    game::PeajeController* booth = traffic->tollBooths().front().get();
    const auto* level = game::LevelManager::Existing();
    engine::Transform* truck = level->currentVehicleGo->transform();
    engine::Rigidbody* body = level->currentVehicle->rb.get();
    const Vector3 along = booth->transform()->forward();
    const Vector3 right(along.z, 0, -along.x);
    truck->SetPosition(booth->transform()->position() - along * 25.0f + Vector3(0, 1.0f, 0));
    truck->SetRotation(engine::Quaternion::LookRotation(along));
    Seconds(3.0f);
    // Roll in until the cab is level with the booth house.
    ASSERT_TRUE(Until(
        [&] {
            if (body->isKinematic()) level->currentVehicle->ActivatePhysics(true);
            body->SetVelocity(along * 6.0f + Vector3(0, body->velocity().y, 0));
            return Vector3::Dot(truck->position() - booth->transform()->position(), along) > 1.0f;
        },
        15.0f));
    body->SetVelocity(Vector3::zero());
    Seconds(0.8f);
    EXPECT_EQ(booth->ArmRoll(), game::PeajeController::kArmUp);
    const Vector3 arm = booth->barrera->position();
    engine::Camera* camera =
        Eye(arm + along * 16.0f + right * 9.0f + Vector3(0, 4.5f, 0), arm - along * 4.0f + Vector3(0, 1.0f, 0));
    LevelCamera()->SetEnabled(false);
    ASSERT_TRUE(Shoot("toll_plaza_arm_up.png", camera));
}

TEST_F(TollParkingScreenshot, CarsStandInTheStationBays) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    engine::Random::InitState(3);
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    game::Settings::Instance()->gameplay.maxTraffic = 12;
    ASSERT_TRUE(StartLevelUndrawn() && returnedWith.empty());
    game::TrafficManager2* traffic = game::TrafficManager2::Existing();
    ASSERT_TRUE(traffic);
    // The big station's car park, its four bays; the stations' slots are car parks of one.
    const auto& areas = traffic->parkingAreas();
    const auto big = std::find_if(areas.begin(), areas.end(), [](const auto& a) { return a->routesToParking.size() == 4u; });
    ASSERT_NE(big, areas.end());
    game::ParkingControllerGame* lot = big->get();
    // The truck waits on the verge west of the pumps, out of every lane (the car park's group
    // stands in the site's own frame).
    const auto* level = game::LevelManager::Existing();
    engine::Transform* truck = level->currentVehicleGo->transform();
    engine::Transform* site = lot->transform();
    truck->SetPosition(site->TransformPoint(Vector3(-22, 1, -2)));
    truck->SetRotation(engine::Quaternion::LookRotation(site->TransformDirection(Vector3(0, 0, 1))));
    level->currentVehicle->rb->SetVelocity(Vector3::zero());
    ASSERT_TRUE(Until([&] { return traffic->runningCount() >= 12; }, 30.0f));
    // Cars placed on the car park's entry, as the traffic manager places them, each take a bay.
    game::WaypointGame* entry = lot->accessWp.front().get();
    std::set<int> parked;
    int tries = 0;
    for (game::IAVehicle* car : std::vector<game::IAVehicle*>(traffic->runningVehicles())) {
        if (car->vehicleType != game::IAVehicle::VehicleType::Auto || tries >= 3) continue;
        ++tries;
        Vector3 in = entry->connectedWaypoints.front()->transform()->position() - entry->transform()->position();
        in.y = 0;
        car->transform()->SetPosition(entry->transform()->position() + Vector3(0, 0.4f, 0));
        car->transform()->SetRotation(engine::Quaternion::LookRotation(in.normalized()));
        car->CancelChargeFuel();
        car->CancelParking();
        car->curWaypoint = entry;
        car->Restart();
        lot->ResgistrarIngresoDeVehiculo(car, false);
        Until([&] { return car->parking || car->hasMissedTrack; }, 40.0f);
        if (car->parking && car->curWaypoint && car->curWaypoint->parkingController.get() == lot) parked.insert(car->id);
    }
    Seconds(3.0f);
    ASSERT_FALSE(parked.empty());
    // From the forecourt's south-east corner, over the bays towards the shop (the floating origin
    // may have moved the world since).
    const Vector3 bay = lot->routesToParking.front().waypoints.back()->transform()->position();
    const Vector3 last = lot->routesToParking.back().waypoints.back()->transform()->position();
    const Vector3 middle = (bay + last) * 0.5f;
    const Vector3 across = (last - bay).normalized();
    const Vector3 into(-across.z, 0, across.x);
    engine::Camera* camera = Eye(middle - into * 16.0f + across * 8.0f + Vector3(0, 6.0f, 0), middle);
    LevelCamera()->SetEnabled(false);
    ASSERT_TRUE(Shoot("car_park_bays.png", camera));
    std::printf("%zu cars parked in the picture\n", parked.size());
}

}  // namespace
