// The interchange of USA-WEST as a player drives it by the navigator: from the two-lane road north
// of it, over the bridge, down the ramp onto the eastbound carriageway and off at the next exit to
// the weigh station, the new player's truck driven by the scripted driver along the route shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "JobLoopFixture.h"
#include "game/world/AStarNode.h"
#include "game/world/VelkorObjectGame.h"

namespace {

// m from a point to the line through `points`, across the ground.
float OffLine(const Vector3& p, const std::vector<Vector3>& points) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 a(points[i].x, 0, points[i].z), b(points[i + 1].x, 0, points[i + 1].z), q(p.x, 0, p.z);
        const Vector3 ab = b - a;
        const float t = std::clamp(Vector3::Dot(q - a, ab) / std::max(ab.sqrMagnitude(), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, Vector3::Distance(q, a + ab * t));
    }
    return best;
}

TEST_F(JobLoop, TheTruckFollowsTheRouteDownTheRampOntoTheHighway) {
    const game::SaveEscenario world = ReadWorld("USA-WEST");
    auto placed = [&](const char* prefab, const auto& list) {
        const auto found = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.gamePrefab == prefab; });
        EXPECT_NE(found, list.end()) << "USA-WEST has its " << prefab;
        return found == list.end() ? Vector3::zero() : found->pos;
    };
    const Vector3 interchange = placed("autopista_enlace", world.rutas);
    const Vector3 station = placed("balanza_camiones", world.edificios);
    ASSERT_FALSE(HasFailure());

    // The new player's truck, alone, in the southbound lane of the road north of the interchange.
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    const Vector3 start = interchange + Vector3(-1.75f, 0, 210);
    job.truck->shouldSpawnFromHome = false;
    job.truck->mapPosition->position = start + Vector3(0, 1.0f, 0);
    job.truck->mapPosition->rotation = engine::Quaternion::Euler(0, 180, 0);
    const GearboxKept gearbox;
    player->SaveProfile();
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    Seconds(2.0f);

    // The route the navigator's graph gives, on the lanes.
    const auto* map = game::GameMapManager::Existing();
    ASSERT_TRUE(map);
    const std::vector<game::RoutePoint> road =
        map->roadGraph.DriveRoute(World(start + Vector3(0, 0, -10)), World(station));
    ASSERT_GT(road.size(), 10u);
    // From where the truck stands onto the route.
    std::vector<Vector3> route{start};
    int onRamps = 0;
    for (const game::RoutePoint& point : road) {
        route.push_back(Map(point.position));
        const auto* node = point.node ? point.node->GetComponent<game::AStarNode>() : nullptr;
        const auto* part = point.node ? point.node->GetComponentInParent<game::RutaGame>(true) : nullptr;
        // A ramp's nodes are the interchange's one-way ones off the highway.
        if (node && part && part->gameObject()->name() == "autopista_enlace" && !node->onHighway &&
            !node->canBeChoosenByCheckpoint && !node->isEnd)
            ++onRamps;
    }
    EXPECT_GT(onRamps, 5) << "the route takes a ramp";
    // Down the ramp the route runs east of the road it left, onto the highway's eastbound side.
    EXPECT_TRUE(std::any_of(route.begin(), route.end(), [&](const Vector3& p) {
        return p.x > interchange.x + 60 && std::fabs(p.z - interchange.z) < 12 && p.z < interchange.z;
    })) << "on the eastbound carriageway";

    input = std::make_shared<game::ScriptedTruckInput>();
    input->held.inputMode = game::ControllerMode::External;
    input->held.gearboxMode = game::GearboxMode::Auto;
    Truck()->SetInputSource(input);
    ASSERT_TRUE(StartEngine());

    float farthest = 0;
    Vector3 worst;
    ASSERT_TRUE(Drive(route, 240.0f, {}, [&] {
        const Vector3 at = Map(Truck()->transform()->position());
        const float off = OffLine(at, route);
        if (off > farthest) farthest = off, worst = at;
    })) << "reached the weigh station's drive, at " << Map(Truck()->transform()->position()).x << ", "
        << Map(Truck()->transform()->position()).z;
    EXPECT_LT(farthest, 2.5f) << "strayed from the route at " << worst.x << ", " << worst.z;
}

}  // namespace
