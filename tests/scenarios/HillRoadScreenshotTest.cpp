// The generated hill road played as a custom map: a truck stands on the 7 % grade with the hairpin
// ahead, held by the grade's road, and is pictured from the chase camera.

#include "HillRoadLevel.h"
#include "LevelShots.h"
#include "game/world/RecenterWorldManager.h"

class HillRoadScreenshot : public LevelPictureScenario {};

TEST_F(HillRoadScreenshot, ATruckOnTheGradeWithTheHairpinAheadStandsOnTheRoad) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    ASSERT_TRUE(hillroad::ChooseHillRoad(job));
    // Halfway up the 7 % grade of cell (10, 5), in the right-hand lane, facing up it.
    using namespace hillroad;
    job.truck->shouldSpawnFromHome = false;
    job.truck->mapPosition->position = engine::Vector3(10 * kCell + 1.75f, kBottom + kRise / 2 + 1.0f, 5 * kCell);
    job.truck->mapPosition->rotation = engine::Quaternion::identity();
    player->SaveProfile();
    ASSERT_TRUE(StartLevelUndrawn()) << (returnedWith.empty() ? "" : returnedWith.front());
    Seconds(3);
    game::Vehicle* truck = game::LevelManager::Existing()->currentVehicle.get();
    ASSERT_NE(truck, nullptr);
    // It rests on the grade's asphalt: at its height there, nose up the slope, not sunk or fallen.
    ASSERT_NE(game::RecenterWorldManager::Existing(), nullptr);
    const engine::Vector3 at = game::RecenterWorldManager::Existing()->TruckMapPosition();
    const float road = RoadHeight(at.z);
    EXPECT_GT(at.y, road - 0.5f);
    EXPECT_LT(at.y, road + 2.5f);
    EXPECT_GT(truck->transform()->forward().y, 0.03f) << "the cab points up the grade";
    auto shot = Shoot("hill_road_truck_on_the_grade.png");
    ASSERT_TRUE(shot);
}
