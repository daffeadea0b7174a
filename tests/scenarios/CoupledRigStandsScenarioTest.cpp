// Every truck of the catalogue, coupled to its heaviest-rated trailer fully loaded and saved so, is
// started on the level's flat straight and on the 7 % grade: the level couples the rig as it settles,
// and it stands for 30 s on its park brake with the coupling far from its breaking load.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "LoadedRigs.h"
#include "engine/physics/ConfigurableJoint.h"

using loadedrigs::Rig;

namespace {

enum class Ground { Level, Grade };
using StandRun = std::tuple<Rig, Ground, uint32_t>;

std::string StandName(const ::testing::TestParamInfo<StandRun>& info) {
    return std::string(std::get<0>(info.param).truck) +
           (std::get<1>(info.param) == Ground::Level ? "_level" : "_grade") + "_seed" +
           std::to_string(std::get<2>(info.param));
}

std::vector<StandRun> EveryRigOnBothGrounds() {
    std::vector<StandRun> runs;
    for (const Rig& rig : {loadedrigs::kK420, loadedrigs::kK480, loadedrigs::kRidgeback, loadedrigs::kTipper})
        for (Ground ground : {Ground::Level, Ground::Grade})
            for (uint32_t seed : loadedrigs::kSeeds) runs.emplace_back(rig, ground, seed);
    return runs;
}

}  // namespace

class CoupledRigStands : public LoadedRigScenario, public ::testing::WithParamInterface<StandRun> {
  protected:
    void SetUp() override {
        Seed(std::get<2>(GetParam()));
        LoadedRigScenario::SetUp();
        broken = engine::Joint::anyJointBroken += [this](engine::Joint&, float) { ++breaks; };
    }
    void TearDown() override {
        engine::Joint::anyJointBroken -= broken;
        LoadedRigScenario::TearDown();
    }
    // One frame, keeping the coupling's highest force and torque while it holds.
    void Frame() {
        engine::PlayerLoop::RunFrame(kDt);
        const game::Trailer* trailer = TrailerOf();
        const engine::ConfigurableJoint* joint = trailer ? trailer->cj.get() : nullptr;
        if (!joint || trailer->Status() != game::ConnectionStatus::Connected) return;
        peakForce = std::max(peakForce, joint->currentForce().magnitude());
        peakTorque = std::max(peakTorque, joint->currentTorque().magnitude());
    }

    engine::EventHandle broken;
    int breaks = 0;
    float peakForce = 0, peakTorque = 0;  // N and N·m
};

TEST_P(CoupledRigStands, SettlesAndStandsWithItsCouplingFarFromBreaking) {
    const auto& [rig, ground, seed] = GetParam();
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", rig.truck, rig.trailer, /*owned=*/true);
    ASSERT_TRUE(job.truck && job.trailer && !job.trailer->trailerSpecsId.empty());
    ASSERT_TRUE(hillroad::ChooseHillRoad(job));
    ASSERT_TRUE(loadedrigs::LoadFully(job, rig));
    if (ground == Ground::Level)
        ParkOnTheStraight(job, rig);
    else
        ParkAtTheFootOfTheGrade(job, rig);
    game::Settings::Instance()->gameplay.maxTraffic = 0;
    player->SaveProfile();
    engine::SceneManager::LoadScene("Level");
    const auto ready = [] {
        const game::LevelManager* level = game::LevelManager::Existing();
        return level && level->readyToPlay;
    };
    // Left as a driver leaves a parked rig: on its park brake (the level starts with it off).
    const auto parked = [this] {
        const game::LevelManager* level = game::LevelManager::Existing();
        game::Vehicle* truck = level ? level->currentVehicle.get() : nullptr;
        if (truck && !truck->brake.isParkBrakeActive) truck->brake.isParkBrakeActive = true;
    };
    for (int i = 0; i < int(60.0f / kDt) && !ready(); ++i) {
        parked();
        Frame();
    }
    ASSERT_TRUE(ready()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    for (int i = 0; i < int(2.0f / kDt); ++i) Frame();
    ASSERT_NE(TrailerOf(), nullptr);
    // Saved coupled, the rig is coupled again as its kingpin settles on the fifth wheel.
    ASSERT_EQ(TrailerOf()->Status(), game::ConnectionStatus::Connected) << "the level coupled the saved rig";
    const Vector3 truckAt = Map(Truck()->transform()->position());
    const Vector3 trailerAt = Map(TrailerOf()->transform()->position());
    for (int i = 0; i < int(30.0f / kDt); ++i) Frame();

    const engine::ConfigurableJoint* joint = TrailerOf()->cj.get();
    ASSERT_NE(joint, nullptr);
    const float forceMargin = joint->breakForce() / std::max(peakForce, 1.0f);
    const float torqueMargin = joint->breakTorque() / std::max(peakTorque, 1.0f);
    std::printf("figure coupled_rig_stands_%s_%s_seed%u peak_kN %.0f margin %.1f peak_kNm %.1f margin %.0f\n",
                rig.truck, ground == Ground::Level ? "level" : "grade", seed, peakForce / 1000.0f, forceMargin,
                peakTorque / 1000.0f, torqueMargin);
    EXPECT_EQ(breaks, 0) << "joints broke";
    EXPECT_EQ(TrailerOf()->Status(), game::ConnectionStatus::Connected);
    // Well below: a settling rig loads its coupling with the kingpin's share of the loaded trailer.
    EXPECT_GT(forceMargin, 5.0f) << peakForce << " N at the coupling, against " << joint->breakForce();
    EXPECT_GT(torqueMargin, 5.0f) << peakTorque << " N·m at the coupling, against " << joint->breakTorque();
    EXPECT_LT((Map(Truck()->transform()->position()) - truckAt).magnitude(), 0.05f) << "m the truck moved";
    EXPECT_LT((Map(TrailerOf()->transform()->position()) - trailerAt).magnitude(), 0.05f)
        << "m the trailer moved";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CoupledRigStands, ::testing::ValuesIn(EveryRigOnBothGrounds()), StandName);
