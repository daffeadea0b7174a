// Every truck of the catalogue, coupled to its heaviest-rated trailer fully loaded, stands on the hill
// road's 7 % grade on the service brake and on the park brake alone, then starts from a standstill as
// a player does (brake held, drive selected, brake let go) and climbs to the top under the scripted
// driver: no stall, no real roll back, no hunting.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "LoadedRigs.h"

using loadedrigs::Rig;

class HillStart : public LoadedRigScenario, public ::testing::WithParamInterface<loadedrigs::RigRun> {
  protected:
    void SetUp() override {
        Seed(std::get<1>(GetParam()));
        LoadedRigScenario::SetUp();
    }
};

// The share of the truck's weight its steer axle carries, from its wheels' suspension forces.
static float SteerAxleShare(const game::Vehicle& truck) {
    float steer = 0, all = 0;
    for (const game::Axle& axle : truck.chasis.axles)
        for (const game::Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            engine::WheelHit hit;
            const engine::WheelCollider* wc = wheel->wc.get();
            const float n = wc && wc->GetGroundHit(hit) ? hit.force : 0.0f;
            all += n;
            if (axle.isFrontAxle) steer += n;
        }
    return all > 0 ? steer / all : 0.0f;
}

// Parked loaded on the grade on the brake, the truck stands on all its axles: a rig whose steer axle
// lifts cannot be steered.
class SteerAxle : public HillStart {};

TEST_P(SteerAxle, StaysOnTheGroundLoadedOnTheGrade) {
    const Rig rig = std::get<0>(GetParam());
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", rig.truck, rig.trailer, /*owned=*/true);
    ASSERT_TRUE(job.truck && job.trailer && !job.trailer->trailerSpecsId.empty());
    ASSERT_TRUE(hillroad::ChooseHillRoad(job));
    ASSERT_TRUE(loadedrigs::LoadFully(job, rig));
    ParkAtTheFootOfTheGrade(job, rig);
    brakeWhileStarting = 0.8f;
    StartCoupled([this] { return StartLevel(); });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Until([this] { return std::abs(Speed()) < 0.1f; }, 20.0f)) << Speed() << " km/h on the brake";
    Seconds(2.0f);
    const float standing = SteerAxleShare(*Truck());
    std::printf("figure steer_axle_%s_seed%u standing %.2f\n", rig.truck, std::get<1>(GetParam()), standing);
    // A loaded truck carries a quarter to a half of its weight on its steer axle.
    EXPECT_GT(standing, 0.2f) << "of the truck's weight on its steer axle, standing on the grade";
    EXPECT_LT(standing, 0.6f) << "of the truck's weight on its steer axle, standing on the grade";
}

TEST_P(HillStart, ClimbsTheSteepestGradeLoadedFromAStandstillOnIt) {
    using namespace hillroad;
    const Rig rig = std::get<0>(GetParam());
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", rig.truck, rig.trailer, /*owned=*/true);
    ASSERT_TRUE(job.truck && job.trailer && !job.trailer->trailerSpecsId.empty());
    ASSERT_TRUE(ChooseHillRoad(job));
    ASSERT_TRUE(loadedrigs::LoadFully(job, rig));
    ParkAtTheFootOfTheGrade(job, rig);
    // Foot on the brake while the air comes up and the park brake goes off.
    brakeWhileStarting = 0.8f;
    StartCoupled([this] { return StartLevel(); });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Until([this] { return std::abs(Speed()) < 0.1f; }, 20.0f)) << Speed() << " km/h on the brake";
    const float startZ = Map(Truck()->transform()->position()).z;
    ASSERT_LT(startZ, kTop - 15.0f) << "the rig starts on the grade";
    Seconds(3.0f);
    EXPECT_LT(startZ - Map(Truck()->transform()->position()).z, 0.05f) << "m crept back on the service brake";
    // The park brake alone holds it too.
    game::CanvasManager::Instance()->EngageParkBrake();
    ASSERT_TRUE(Truck()->brake.isParkBrakeActive);
    input->held.brakeInput = 0.0f;
    Seconds(5.0f);
    EXPECT_LT(startZ - Map(Truck()->transform()->position()).z, 0.1f) << "m crept back on the park brake";
    input->held.brakeInput = 0.8f;
    Seconds(0.5f);
    game::CanvasManager::Instance()->EngageParkBrake();
    ASSERT_FALSE(Truck()->brake.isParkBrakeActive);
    Seconds(1.0f);

    // Drive selected with the brake held, then the brake let go and the driver's throttle.
    input->Press(Request::GearUp);
    Seconds(1.0f);
    ScriptedDriver driver(*Truck(), input, [this](const Vector3& p) { return World(p); });
    driver.cruiseKmh = 30.0f;
    driver.slowFor = 10.0f;
    driver.SetPath({Vector3(kLaneX, 0, startZ), Vector3(kLaneX, 0, kTop + 30.0f)});
    const game::GearBox& box = Truck()->gearBox;
    float lowestZ = startZ, lowestKmh = 1000.0f, topAt = -1, time = 0;
    int changes = 0, reversals = 0, lastGear = box.currentGlobalGear, lastStep = 0;
    bool stalled = false;
    int lowestGear = 0;
    float lowestTime = 0;
    while (time < 120.0f && !driver.Arrived()) {
        driver.Step();
        engine::PlayerLoop::RunFrame(kDt);
        time += kDt;
        const float z = Map(Truck()->transform()->position()).z;
        lowestZ = std::min(lowestZ, z);
        // The trailer's tail over the crest: the rig is at the top.
        if (topAt < 0 && Map(TrailerOf()->transform()->position()).z > kTop) topAt = time;
        if (topAt < 0 && time > 3.0f && Speed() < lowestKmh) {
            lowestKmh = Speed();
            lowestGear = box.currentGlobalGear;
            lowestTime = time;
        }
        stalled = stalled || !Truck()->engine.isOn;
        const int gear = box.currentGlobalGear;
        if (gear != lastGear && gear != 0) {
            if (lastGear != 0) {
                ++changes;
                const int step = gear > lastGear ? 1 : -1;
                if (lastStep != 0 && step != lastStep) ++reversals;
                lastStep = step;
            }
            lastGear = gear;
        }
    }
    std::printf("figure hill_start_%s_seed%u top_s %.1f lowest_kmh %.1f rolled_back_m %.2f gear_changes %d "
                "reversals %d (slowest in gear %d at %.1f s)\n",
                rig.truck, std::get<1>(GetParam()), topAt, lowestKmh, startZ - lowestZ, changes, reversals, lowestGear, lowestTime);
    EXPECT_GT(topAt, 0.0f) << "the rig reached the top of the grade";
    EXPECT_LT(startZ - lowestZ, 0.5f) << "m rolled back on the brake's release";
    EXPECT_FALSE(stalled);
    EXPECT_GT(lowestKmh, 0.5f) << "km/h, the slowest once pulled away: it never stops on the grade";
    EXPECT_LE(reversals, 3) << changes << " gear changes: the automatic hunts";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, HillStart,
                         ::testing::ValuesIn(loadedrigs::OnEverySeed({loadedrigs::kK420, loadedrigs::kK480,
                                                                      loadedrigs::kRidgeback, loadedrigs::kTipper})),
                         loadedrigs::RunName);
INSTANTIATE_TEST_SUITE_P(Catalogue, SteerAxle,
                         ::testing::ValuesIn(loadedrigs::OnEverySeed({loadedrigs::kK420, loadedrigs::kK480,
                                                                      loadedrigs::kRidgeback, loadedrigs::kTipper})),
                         loadedrigs::RunName);
