#include <algorithm>
#include <cmath>
#include <fstream>

#include "LevelScenarioFixture.h"
#include "engine/assets/TextAsset.h"
#include "game/trailer/TrailerVisibilityManager.h"
#include "game/ui/map/MapViewer.h"
#include "game/world/MapPartStatus.h"
#include "game/world/MapPartStatusScheduler.h"

using engine::Vector3;

namespace {

float Horizontal(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

const game::SaveCheckpoint* Checkpoint(const game::SaveEscenario& world, int id) {
    for (const auto& c : world.checkpoints)
        if (c.checkpointId == id) return &c;
    return nullptr;
}

}  // namespace

TEST_F(LevelScenario, UsaWestBuildsThenLoadsTheBorrowedRigAtTheLoadingPlaceAndFadesIn) {
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/false);
    AcceptFirstJob("USA-WEST");
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());

    // The loading screen's bar in order, to full, before the world exists.
    const std::vector<float> expected{0.1f, 0.2f,  0.3f, 0.4f,  0.5f, 0.6f,
                                      0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(progress[i], expected[i]) << i;
    // The hub before the world, the world once, then the truck, the trailer and the managers in order,
    // then ready once.
    std::vector<std::string> order{"UIManager", "world", "truck", "trailer"};
    order.insert(order.end(), game::LevelManager::kInitOrder.begin(), game::LevelManager::kInitOrder.end());
    order.push_back("ready");
    EXPECT_EQ(log, order);
    Seconds(3);
    EXPECT_GT(game::LevelManager::Existing()->currentVehicle->chasis.wheelsGrounded, 2)
        << "the truck stands on the road";
    EXPECT_EQ(std::count(log.begin(), log.end(), "ready"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "world"), 1);

    // A borrowed rig of an accepted job waits at the loading place: the trailer on it, the truck
    // 5 m to its right, both turned away from the dock.
    const game::SaveEscenario world = ReadWorld("USA-WEST");
    const game::CurrentJobSaveData& job = *player->profile->currentJob;
    const game::SaveCheckpoint* from = Checkpoint(world, job.fromCPid);
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(job.fromCheckpointPos, from->pos) << "the job's loading place comes from the map";
    auto* recenter = game::RecenterWorldManager::Existing();
    auto* level = game::LevelManager::Existing();
    ASSERT_TRUE(recenter && level && level->currentVehicle && level->currentTrailer);
    const Vector3 right = engine::Quaternion::Euler(from->eulerRot) * Vector3::right();
    EXPECT_LT(Horizontal(recenter->TruckMapPosition(), from->pos + right * 5.0f), 1.0f);
    EXPECT_LT(Horizontal(recenter->GetTrailerVirtualPositionForSave(), from->pos), 1.0f);
    const float yaw = level->currentVehicle->transform()->eulerAngles().y;
    EXPECT_NEAR(std::fmod(yaw - from->eulerRot.y + 720.0f, 360.0f), 180.0f, 3.0f);
    // The forced recentre of the start put the truck at the origin.
    EXPECT_LT(Horizontal(level->currentVehicle->transform()->position(), Vector3::zero()), 1.0f);
    ASSERT_TRUE(level->loadZone && level->unloadZone);
    EXPECT_LT(
        Horizontal(level->loadZone->transform()->position() + recenter->virtualTruckPosition, from->pos),
        0.01f)
        << "the zones move with the world";
    EXPECT_EQ(SceneName(), "Level");
    // The level keeps an eye on the trailer: next to the camera it stays drawn.
    auto* visibility = level->gameObject()->GetComponent<game::TrailerVisibilityManager>();
    ASSERT_NE(visibility, nullptr);
    EXPECT_FALSE(visibility->isCulled());
    EXPECT_NE(game::MapViewer::Existing(), nullptr) << "the map viewer is made with the level";
}

TEST_F(LevelScenario, PartsStreamByDistanceAndTheWorldRecentresUnderADrivingRig) {
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    auto* level = game::LevelManager::Existing();
    auto* recenter = game::RecenterWorldManager::Existing();
    game::Vehicle* truck = level->currentVehicle.get();
    game::Trailer* trailer = level->currentTrailer.get();
    ASSERT_TRUE(truck && trailer);
    const game::GameMapManager* map = game::GameMapManager::Existing();
    ASSERT_TRUE(map && map->truckHome);
    EXPECT_LT(
        Horizontal(recenter->TruckMapPosition(), map->truckHome->position() + recenter->virtualTruckPosition),
        1.5f)
        << "an owned truck starts at home";

    // Streaming: the far parts are off and the near ones on, by their own distances.
    int near = 0, far = 0;
    for (const auto& ref : game::MapPartStatusScheduler::All) {
        const game::MapPartStatus* part = ref.get();
        if (!part) continue;
        const float d = Vector3::Distance(part->transform()->position(), truck->transform()->position());
        const float threshold = game::MapPartStatus::UsesNoTrafficDistance(part->type)
                                    ? part->distanceToCheckNoTrafficParts
                                    : part->distanceToCheckTrafficParts;
        if (std::fabs(d - threshold) < 30) continue;  // may be between checks
        EXPECT_EQ(part->isActive, d <= threshold) << part->gameObject()->name() << " at " << d;
        (d <= threshold ? near : far)++;
        for (const auto& child : part->hijos)
            if (child) {
                EXPECT_EQ(child->gameObject()->activeSelf(), part->isActive);
            }
    }
    EXPECT_GT(near, 10);
    EXPECT_GT(far, 10);

    // The world moves back under the rig once it stands 700 m or more from the origin: the rig is
    // carried 720 m along the map, then left to the periodic check.
    const Vector3 rigOffset = trailer->transform()->position() - truck->transform()->position();
    for (engine::Transform* t : {truck->transform(), trailer->transform()})
        t->SetPosition(t->position() + Vector3(720, 0, 0));
    Frames(1);
    const Vector3 mapBefore = recenter->TruckMapPosition();
    bool recentred = false;
    engine::EventHandle h = game::RecenterWorldManager::onRecenterEnd +=
        [&](const std::string&) { recentred = true; };
    EXPECT_TRUE(Until([&] { return recentred; }, 15.0f)) << "no periodic recentre";
    game::RecenterWorldManager::onRecenterEnd -= h;
    EXPECT_LT(Horizontal(truck->transform()->position(), Vector3::zero()), 0.5f);
    EXPECT_LT((trailer->transform()->position() - truck->transform()->position() - rigOffset).magnitude(),
              0.5f)
        << "the trailer stays behind the truck";
    level->UpdateProfileTruckAndTrailerData();
    EXPECT_LT(Horizontal(recenter->TruckMapPosition(), mapBefore), 0.5f);
    EXPECT_LT(Horizontal(player->profile->currentJob->truck->mapPosition->position, mapBefore), 0.5f)
        << "the saved map position is where the truck stands on the map";
}

TEST_F(LevelScenario, ATruckThatFallsBelowTheMapIsBroughtBackHome) {
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    auto* level = game::LevelManager::Existing();
    game::Vehicle* truck = level->currentVehicle.get();
    const game::GameMapManager* map = game::GameMapManager::Existing();
    ASSERT_TRUE(truck && map->truckHome);
    truck->transform()->SetPosition(Vector3(4000, -150, 4000));
    truck->rb->SetVelocity(Vector3(0, -10, 0));
    EXPECT_TRUE(Until(
        [&] {
            return Horizontal(truck->transform()->position(), map->truckHome->position()) < 2.0f &&
                   !level->resetingTruckPosition;
        },
        15.0f));
    EXPECT_GT(truck->transform()->position().y, -100.0f);
}

// Each start the level cannot make ends in the menu with a message, never behind the loading screen.
TEST_F(LevelScenario, StartsThatCannotBeMadeEndInTheMenuWithAMessage) {
    const game::SaveEscenario usa = ReadWorld("USA-WEST");
    game::SaveEscenario noHome = usa;
    std::erase_if(noHome.specialPoints, [](const auto& p) { return p.id == "truck_spawn"; });
    engine::AssetCatalog::RegisterObject(
        "Unreadable_Data", std::make_shared<engine::TextAsset>("Unreadable_Data", "{ \"rutas\": [ {"));
    engine::AssetCatalog::RegisterObject(
        "Homeless_Data", std::make_shared<engine::TextAsset>("Homeless_Data", engine::ToJsonString(noHome)));
    struct Case {
        const char* what;
        std::function<void(game::CurrentJobSaveData&)> choose;
    };
    const Case cases[] = {
        {"a world text that does not parse", [](auto& job) { job.mapName = "Unreadable"; }},
        {"a map without a truck home", [](auto& job) { job.mapName = "Homeless"; }},
        {"a missing official map", [](auto& job) { job.mapName = "Nowhere"; }},
        {"a custom map folder that does not exist",
         [this](auto& job) {
             job.isOfficialMap = false;
             job.mapFolderPath = (dir / "no-such-map").string();
         }},
        {"a custom map that was altered",
         [this](auto& job) {
             std::filesystem::create_directories(dir / "altered");
             std::ofstream(dir / "altered" / "Altered_Data.dat") << "{\"not\": \"sealed\"}";
             job.isOfficialMap = false;
             job.mapFolderPath = (dir / "altered").string();
         }},
        {"no truck", [](auto& job) { job.truck = std::make_shared<game::TruckSaveData>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneManager::LoadScene("Menu");
        Frames(2);
        player = game::PlayerManager::Existing();
        ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
        c.choose(*player->profile->currentJob);
        returnedWith.clear();
        EXPECT_FALSE(StartLevel(30.0f));
        ASSERT_EQ(returnedWith.size(), 1u);
        EXPECT_FALSE(returnedWith.front().empty());
        Seconds(3);
        EXPECT_EQ(SceneName(), "Menu");
    }
}
