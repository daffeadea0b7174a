#pragma once

// Every truck of the catalogue with the heaviest-rated trailer it may tow, and the job loaded to the
// full: the trailer's capacity and a rigid truck's own body.

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "HillRoadLevel.h"
#include "JobLoopFixture.h"
#include "engine/math/Random.h"
#include "game/core/Settings.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/DataCatalogue.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"

namespace loadedrigs {

struct Rig {
    const char* truck;
    const char* trailer;  // the heaviest-rated trailer the truck may tow
};

inline std::ostream& operator<<(std::ostream& os, const Rig& r) { return os << r.truck << "+" << r.trailer; }

inline constexpr Rig kK420{"Kordane_K420", "Ferrant_Stonebed"};
inline constexpr Rig kK480{"Kordane_K480_6x2", "Ferrant_Stonebed"};
inline constexpr Rig kRidgeback{"Halvorn_Ridgeback_750", "Ferrant_Stonebed"};
inline constexpr Rig kTipper{"Tessaro_Cava_380", "Ferrant_DrawbarTipper"};

// The draws of a level (the parts' random failures among them) follow from a seed: each rig plays on
// a few of them.
inline constexpr uint32_t kSeeds[] = {1, 2, 3};
using RigRun = std::tuple<Rig, uint32_t>;
// The runs of `rigs` on every seed.
inline std::vector<RigRun> OnEverySeed(std::initializer_list<Rig> rigs) {
    std::vector<RigRun> runs;
    for (const Rig& rig : rigs)
        for (uint32_t seed : kSeeds) runs.emplace_back(rig, seed);
    return runs;
}
inline std::string RunName(const ::testing::TestParamInfo<RigRun>& info) {
    return std::string(std::get<0>(info.param).truck) + "_seed" + std::to_string(std::get<1>(info.param));
}

// The trailer and a rigid's body full; false when a model is not in the catalogue.
inline bool LoadFully(game::CurrentJobSaveData& job, const Rig& rig) {
    const auto* truck = game::DataCatalogue::Find<game::TruckSpecs>(rig.truck);
    const auto* trailer = game::DataCatalogue::Find<game::TrailerSpecs>(rig.trailer);
    if (!truck || !trailer || !job.truck || !job.trailer) return false;
    job.trailer->isLoaded = true;
    job.trailerLoadWeight = trailer->loadMax;
    job.truck->isLoaded = truck->loadMax > 0;
    job.truckLoadWeight = truck->loadMax;
    return true;
}

}  // namespace loadedrigs

// The job loop's player with a loaded rig: the level started, the rig coupled, the scripted input at
// the wheel on the automatic, the engine running and the park brake off.
class LoadedRigScenario : public JobLoop {
  protected:
    // The coupled rig parked facing up the hill road's 7 % grade, the trailer's tail a little up its foot.
    static void ParkAtTheFootOfTheGrade(game::CurrentJobSaveData& job, const loadedrigs::Rig& rig) {
        using namespace hillroad;
        game::SaveCheckpoint place;
        const float tailZ = kFoot + 4.0f;
        place.pos = engine::Vector3(kLaneX, RoadHeight(tailZ + 13.0f), tailZ);
        place.eulerRot = engine::Vector3(0, 0, 0);
        ParkCoupledRig(job, place, rig.truck);
        // Pitched up the grade, each a little above the road under it: set level, the truck's frame
        // stood in the trailer's nose.
        const engine::Quaternion pitch = engine::Quaternion::Euler(-std::atan(kRise / kCell) * 57.2958f, 0, 0);
        engine::Vector3& truckAt = job.truck->mapPosition->position;
        truckAt.y = RoadHeight(truckAt.z) + 0.3f;
        job.truck->mapPosition->rotation = pitch;
        job.trailer->mapPosition->rotation = pitch;
    }
    // The coupled rig parked on the hill road's flat straight east from the home, facing east, the
    // trailer's tail at x = 80.
    static void ParkOnTheStraight(game::CurrentJobSaveData& job, const loadedrigs::Rig& rig) {
        game::SaveCheckpoint place;
        place.pos = engine::Vector3(80.0f, 0.0f, 2 * hillroad::kCell - 1.75f);
        place.eulerRot = engine::Vector3(0, 90, 0);
        ParkCoupledRig(job, place, rig.truck);
    }
    // `start` starts the level (drawn or not); fails the test when a step does not come.
    void StartCoupled(const std::function<bool()>& start) {
        // The rig alone on the road: a traffic car in its path would measure the car, not the rig.
        game::Settings::Instance()->gameplay.maxTraffic = 0;
        ASSERT_TRUE(start()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
        Seconds(3.0f);
        ASSERT_NE(TrailerOf(), nullptr);
        if (TrailerOf()->Status() != game::ConnectionStatus::Connected) CoupleOnPlate(*Truck(), *TrailerOf());
        Seconds(1.0f);
        ASSERT_EQ(TrailerOf()->Status(), game::ConnectionStatus::Connected);
        // Coupled, a rigid truck still carries its own cargo.
        EXPECT_FLOAT_EQ(Truck()->rb->mass(), Truck()->chasis.normalWeight + static_cast<float>(Truck()->weight.load))
            << "kg of the truck's body";
        input = std::make_shared<game::ScriptedTruckInput>();
        input->held.inputMode = game::ControllerMode::External;
        input->held.gearboxMode = game::GearboxMode::Auto;
        Truck()->SetInputSource(input);
        input->held.brakeInput = brakeWhileStarting;
        ASSERT_TRUE(StartEngine());
    }
    float brakeWhileStarting = 0.0f;  // the pedal held while the air comes up

    // Before the boot: every draw of the run follows from the seed.
    static void Seed(uint32_t seed) { engine::Random::InitState(static_cast<int>(seed)); }
};
