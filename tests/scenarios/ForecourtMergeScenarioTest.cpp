// The new player's truck leaves a small station of USA-WEST from its east pump, the scripted driver
// at the wheel, while a traffic car done at the west pump wants out too: the west pump's lane ends
// beside the east one's way out, so the car waits short of its line until the truck is by, then
// follows it out. Nobody touches.

#include "JobLoopFixture.h"
#include "engine/math/Random.h"
#include "game/traffic/MergeYield.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/GameMapManager.h"
#include "game/world/MapPartCatalog.h"

namespace {

class SmallStationMerge : public JobLoop, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        // Before the boot: the traffic's draws follow from the seed.
        engine::Random::InitState(GetParam());
        JobLoop::SetUp();
    }
};

INSTANTIATE_TEST_SUITE_P(SmallStation, SmallStationMerge, ::testing::Values(1, 2, 3));

TEST_P(SmallStationMerge, TheTruckLeavingTheEastPumpPassesACarWaitingAtTheForecourtMerge) {
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    game::TrafficManager2* traffic = game::TrafficManager2::Existing();
    ASSERT_NE(traffic, nullptr);
    ASSERT_GT(traffic->maxTraffic, 0) << "a new player's traffic";
    // A small station and the merge of its forecourt.
    const game::GameMapManager* map = game::GameMapManager::Existing();
    engine::Transform* site = nullptr;
    game::MergeYield* merge = nullptr;
    for (const auto& station : map->gasStations) {
        if (!station || station->gameObject()->name().find("estacion_servicio_chica") == std::string::npos) continue;
        for (const auto& m : traffic->merges())
            if (m && m->line && Vector3::Distance(m->line->transform()->position(), station->transform()->position()) < 30.0f) {
                site = station->transform();
                merge = m.get();
            }
        if (merge) break;
    }
    ASSERT_TRUE(site && merge) << "a small station with its forecourt's merge";
    ASSERT_TRUE(merge->end && !merge->watched.empty());
    // The truck alone on the east pump, facing the shop, the engine running.
    const Vector3 east(6.5f, 0, -4);
    Truck()->Teleport(site->TransformPoint(east) + Vector3(0, 1.0f, 0),
                      site->rotation());
    Seconds(3.0f);
    input = std::make_shared<game::ScriptedTruckInput>();
    input->held.inputMode = game::ControllerMode::External;
    input->held.gearboxMode = game::GearboxMode::Auto;
    Truck()->SetInputSource(input);
    ASSERT_TRUE(StartEngine());
    // A car of the traffic done at the west pump, on its way to its lane's end.
    ASSERT_TRUE(Until([&] { return traffic->runningCount() >= 1; }, 30.0f));
    game::IAVehicle* car = nullptr;
    for (game::IAVehicle* v : traffic->runningVehicles())
        if (v->vehicleType == game::IAVehicle::VehicleType::Auto) car = v;
    ASSERT_NE(car, nullptr);
    game::WaypointGame* pump = nullptr;
    for (const auto& w : map->waypoints)
        if (w && w->chargeFuel && !w->connectedWaypoints.empty() && w->connectedWaypoints.front().get() == merge->end.get())
            pump = w.get();
    ASSERT_NE(pump, nullptr) << "the west pump's node";
    car->CancelChargeFuel();
    car->CancelParking();
    car->transform()->SetPosition(pump->transform()->position() + Vector3(0, 0.4f, 0));
    car->transform()->SetRotation(site->rotation());
    car->rb->SetVelocity(Vector3::zero());
    car->curWaypoint = pump;
    car->Restart();
    // Out past the west pump's lane end, round the forecourt's west side and down the way out.
    const float offset = game::MapPartCatalog::LaneOffsets(game::RoadClass::TwoLane).front();
    std::vector<Vector3> path;
    for (const Vector3& p : {Vector3(6.5f, 0, 3), Vector3(0, 0, 5), Vector3(-8, 0, 6), Vector3(-13, 0, 2),
                             Vector3(-13, 0, -8), Vector3(-offset, 0, -14), Vector3(-offset, 0, -22)})
        path.push_back(Map(site->TransformPoint(p)));
    bool lineHeld = false, waited = false, touched = false;  // while the truck was on the east lane's way
    engine::EventHandle crash = game::IAVehicle::onPlayerCrash += [&](bool) { touched = true; };
    const bool out = Drive(path, 90.0f, {}, [&] {
        // In the site's own frame: the floating origin may shift the world meanwhile.
        const float line = site->InverseTransformPoint(merge->line->transform()->position()).z;
        const float nose = site->InverseTransformPoint(car->transform()->position()).z + car->halfLength;
        if (!merge->RigOnWatchedWay()) return;
        // Done at its pump just as the truck comes by.
        if (car->chargingFuel) car->CancelChargeFuel();
        lineHeld = lineHeld || merge->line->blocking();
        if (!car->chargingFuel && car->curSpeed < 1.0f && nose < line + 0.5f) waited = true;
    });
    game::IAVehicle::onPlayerCrash -= crash;
    EXPECT_TRUE(out) << "the truck drove out of the station";
    EXPECT_TRUE(lineHeld) << "the truck on the east lane's way held the west lane's line";
    EXPECT_TRUE(waited) << "the car waited short of its line while the truck passed";
    EXPECT_FALSE(touched || car->wasCrashedByPlayer) << "the truck and the car touched";
    // Once the truck is by, the car goes on after it.
    EXPECT_TRUE(Until([&] { return car->curWaypoint.get() != pump && car->curSpeed > 3.0f; }, 30.0f))
        << "the car left after the truck";
    EXPECT_EQ(traffic->aiCollisions(), 0);
}

}  // namespace
