// A driving-school start of the level: the profile asks for it once, the lesson's day stands at
// 13 h, the rig starts at home, and the level is ready without the warm-ups, recentre or fade of a
// normal drive. Nothing of the lesson's drive is written back into the records.

#include <algorithm>

#include "LevelScenarioFixture.h"
#include "game/world/DayCycle.h"
#include "game/world/MapPartStatusScheduler.h"

TEST_F(LevelScenario, ADrivingSchoolStartIsAskedForOnceAndWritesNothingBack) {
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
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
