// The generated hill road played as a custom map: a truck stands on the 7 % grade with the hairpin
// ahead, held by the grade's road, and is pictured from the chase camera.

#include <functional>

#include "HillRoadLevel.h"
#include "LevelShots.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/RecenterWorldManager.h"

class HillRoadScreenshot : public LevelPictureScenario {
  protected:
    // The level starts with the truck at `position` (map, m) facing north up a grade; settled, it
    // rests on the asphalt, whose height `road` gives where it stands, nose up the slope, not sunk
    // or fallen, and is pictured from the chase camera.
    void StandsOnTheGrade(game::CurrentJobSaveData& job, const engine::Vector3& position,
                          const std::function<float(const engine::Vector3&)>& road, const char* file) {
        job.truck->shouldSpawnFromHome = false;
        job.truck->mapPosition->position = position;
        job.truck->mapPosition->rotation = engine::Quaternion::identity();
        player->SaveProfile();
        ASSERT_TRUE(StartLevelUndrawn()) << (returnedWith.empty() ? "" : returnedWith.front());
        Seconds(3);
        game::Vehicle* truck = game::LevelManager::Existing()->currentVehicle.get();
        ASSERT_NE(truck, nullptr);
        ASSERT_NE(game::RecenterWorldManager::Existing(), nullptr);
        const engine::Vector3 at = game::RecenterWorldManager::Existing()->TruckMapPosition();
        EXPECT_GT(at.y, road(at) - 0.5f) << "on the grade's asphalt, not sunk";
        EXPECT_LT(at.y, road(at) + 2.5f);
        EXPECT_GT(truck->transform()->forward().y, 0.03f) << "the cab points up the grade";
        auto shot = Shoot(file);
        ASSERT_TRUE(shot);
    }
};

TEST_F(HillRoadScreenshot, ATruckOnTheGradeWithTheHairpinAheadStandsOnTheRoad) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    ASSERT_TRUE(hillroad::ChooseHillRoad(job));
    // Halfway up the 7 % grade of cell (10, 5), in the right-hand lane, facing up it.
    using namespace hillroad;
    StandsOnTheGrade(job, engine::Vector3(10 * kCell + 1.75f, kBottom + kRise / 2 + 1.0f, 5 * kCell),
                     [](const engine::Vector3& at) { return RoadHeight(at.z); }, "hill_road_truck_on_the_grade.png");
}

// On USA-WEST's pass: the tractor halfway up the second 7 % grade below the first hairpin,
// pictured from the chase camera with the bend ahead.
TEST_F(HillRoadScreenshot, OnUsaWestsPassATruckClimbsTheGradeWithTheHairpinAhead) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    constexpr float kCell = game::MapPartCatalog::kCell, kGrade = 0.07f;
    // Cell (60, 172) climbs from 4.2 m at its south edge to 8.4 m northwards; the hairpin is the next cell.
    StandsOnTheGrade(
        job, engine::Vector3(60 * kCell + 1.75f, 1.5f * kGrade * kCell + 1.0f, 172 * kCell),
        [&](const engine::Vector3& at) { return kGrade * kCell + (at.z - (172 * kCell - kCell / 2)) * kGrade; },
        "usa_west_pass_truck_on_the_grade.png");
}
