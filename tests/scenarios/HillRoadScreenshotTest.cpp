// The generated hill road played as a custom map, pictured from the chase camera: a truck stands on
// the 7 % grade with the hairpin ahead, held by the grade's road, and a loaded rig climbs it.

#include <functional>

#include "HillRoadLevel.h"
#include "LevelShots.h"
#include "LoadedRigs.h"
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

// The triple-axle tractor and its stone tipper full, pulling up the 7 % grade under the scripted
// driver, the hairpin at the top ahead.
class LoadedRigOnTheGradeScreenshot : public LevelPictureScenarioOf<LoadedRigScenario> {
  protected:
    void SetUp() override {
        Seed(1);
        LevelPictureScenarioOf<LoadedRigScenario>::SetUp();
    }
};

TEST_F(LoadedRigOnTheGradeScreenshot, ALoadedRigClimbsTheGradeWithTheHairpinAhead) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    using namespace hillroad;
    const loadedrigs::Rig rig = loadedrigs::kRidgeback;
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", rig.truck, rig.trailer, /*owned=*/true);
    ASSERT_TRUE(ChooseHillRoad(job));
    ASSERT_TRUE(loadedrigs::LoadFully(job, rig));
    ParkAtTheFootOfTheGrade(job, rig);
    player->SaveProfile();
    brakeWhileStarting = 0.8f;
    StartCoupled([this] { return StartLevelUndrawn(); });
    if (HasFatalFailure()) return;
    input->Press(Request::GearUp);
    Seconds(1.0f);
    const float startZ = Map(Truck()->transform()->position()).z;
    ScriptedDriver driver(*Truck(), input, [this](const Vector3& p) { return World(p); });
    driver.cruiseKmh = 30.0f;
    driver.SetPath({Vector3(kLaneX, 0, startZ), Vector3(kLaneX, 0, kTop + 30.0f)});
    for (float t = 0; t < 14.0f && Map(Truck()->transform()->position()).z < kTop - 10.0f; t += kDt) {
        driver.Step();
        engine::PlayerLoop::RunFrame(kDt);
    }
    EXPECT_GT(Map(Truck()->transform()->position()).z, startZ + 10.0f) << "m up the grade";
    EXPECT_GT(Speed(), 2.0f) << "km/h, still pulling";
    EXPECT_GT(Truck()->transform()->forward().y, 0.03f) << "the cab points up the grade";
    ASSERT_TRUE(Shoot("hill_road_loaded_rig_climbing.png"));
}
