// A driving-school start of the level: the profile asks for it once, the lesson's day stands at
// 13 h, the rig starts at home, and the level is ready without the warm-ups, recentre or fade of a
// normal drive. Nothing of the lesson's drive is written back into the records.

#include <algorithm>

#include "LevelScenarioFixture.h"
#include "engine/data/JsonRecord.h"
#include "game/jobs/ParkZoneHost.h"
#include "game/jobs/TutorialManager.h"
#include "game/world/DayCycle.h"
#include "game/world/MapPartStatusScheduler.h"

TEST_F(LevelScenario, ADrivingSchoolStartIsAskedForOnceAndWritesNothingBack) {
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    // The lesson drives the driving school's job record, here on USA-WEST with the player's rig.
    game::TutorialManager::Instance()->currentJob =
        std::make_shared<game::CurrentJobSaveData>(*player->profile->currentJob);
    player->profile->openLevelTutorial = true;
    player->profile->time = 9.0f;
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    auto* level = game::LevelManager::Existing();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->mode, game::LevelMode::Tutorial);
    EXPECT_FALSE(player->profile->openLevelTutorial) << "the request is cleared";
    ASSERT_NE(game::DayCycle::Existing(), nullptr);
    EXPECT_NEAR(game::DayCycle::Existing()->currentTime, 13.0f, 0.1f) << "the lesson's hour";

    Seconds(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ready"), 1);
    const game::GameMapManager* map = game::GameMapManager::Existing();
    ASSERT_TRUE(map && map->truckHome && level->currentVehicle);
    const engine::Vector3 truck = level->currentVehicle->transform()->position();
    EXPECT_LT(std::hypot(truck.x - map->truckHome->position().x, truck.z - map->truckHome->position().z),
              1.5f)
        << "the lesson starts at home";
    auto* recenter = game::RecenterWorldManager::Existing();
    ASSERT_NE(recenter, nullptr);
    EXPECT_TRUE(recenter->pauseRecenter) << "no recentring in the driving school";
    ASSERT_NE(game::MapPartStatusScheduler::Instance.get(), nullptr);
    EXPECT_FALSE(game::MapPartStatusScheduler::Instance->ProcessingEnabled()) << "the parts stay as built";

    game::TruckSaveData& record = *player->profile->currentJob->truck;
    const bool fromHome = record.shouldSpawnFromHome;
    const engine::Vector3 saved = record.mapPosition->position;
    level->UpdateProfileTruckAndTrailerData();
    EXPECT_EQ(record.shouldSpawnFromHome, fromHome);
    EXPECT_EQ(record.mapPosition->position, saved);
    EXPECT_FLOAT_EQ(player->profile->time, 9.0f) << "not even the hour";
}

// The unload of a lesson ends the lesson's job only: its trailer, the school's and not the
// player's, stays coupled whatever the real job's rule for a company trailer, and the player's own
// job under way is left as it was.
TEST_F(LevelScenario, ALessonsUnloadKeepsItsTrailerCoupledAndLeavesThePlayersJob) {
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    AcceptFirstJob("USA-WEST");
    player->SaveProfile();
    const std::string realJob = engine::ToJsonString(*player->profile->currentJob);
    auto lesson = std::make_shared<game::CurrentJobSaveData>(*player->profile->currentJob);
    lesson->truck = std::make_shared<game::TruckSaveData>(*lesson->truck);
    lesson->trailer = std::make_shared<game::TrailerSaveData>(*lesson->trailer);
    lesson->truck->isOwned = false;
    lesson->trailer->isOwned = false;  // a company trailer by the real job's rule
    lesson->trailer->isLoaded = true;
    lesson->trailerLoadWeight = 8900;
    game::TutorialManager::Instance()->currentJob = lesson;
    player->profile->openLevelTutorial = true;
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    auto* level = game::LevelManager::Existing();
    game::Vehicle* truck = level->currentVehicle.get();
    game::Trailer* trailer = level->currentTrailer.get();
    ASSERT_TRUE(truck && trailer);
    Seconds(1);
    CoupleOnPlate(*truck, *trailer);
    ASSERT_TRUE(Until([&] { return truck->chasis.trailer.get() == trailer; }, 5.0f)) << "the rig is coupled";

    game::ParkZoneHost::StartUnloadSequence(game::LoadDistribution::OnlyTrailer);
    ASSERT_TRUE(Until([&] { return !lesson->acceptedJob; }, 10.0f)) << "the lesson's job ends";
    Seconds(1);
    EXPECT_EQ(truck->chasis.trailer.get(), trailer) << "the lesson's trailer stays coupled";
    EXPECT_FALSE(trailer->disableHook);
    EXPECT_FALSE(lesson->trailer->isLoaded);
    EXPECT_EQ(engine::ToJsonString(*player->profile->currentJob), realJob) << "the player's job is untouched";
}
