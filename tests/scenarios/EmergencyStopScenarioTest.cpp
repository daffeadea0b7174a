// Every truck of the catalogue with its heaviest-rated trailer fully loaded, at 80 km/h on the hill
// road's flat straight, brakes with the pedal floored: it stops in a distance a real loaded rig
// stops in, straight, without the trailer folding round.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "LoadedRigs.h"

using loadedrigs::Rig;

class EmergencyStop : public LoadedRigScenario, public ::testing::WithParamInterface<loadedrigs::RigRun> {
  protected:
    void SetUp() override {
        Seed(std::get<1>(GetParam()));
        LoadedRigScenario::SetUp();
    }
};

// The rigid tipper's own cargo stays on it once its drawbar trailer couples (the coupling set the
// truck's mass back to its empty one, and the loaded truck rode on as if empty).
TEST_F(LoadedRigScenario, ALoadedTipperKeepsItsCargosMassCoupledToItsTrailer) {
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", loadedrigs::kTipper.truck, loadedrigs::kTipper.trailer, true);
    ASSERT_TRUE(hillroad::ChooseHillRoad(job));
    ASSERT_TRUE(loadedrigs::LoadFully(job, loadedrigs::kTipper));
    ParkOnTheStraight(job, loadedrigs::kTipper);
    StartCoupled([this] { return StartLevel(); });
    if (HasFatalFailure()) return;
    const auto* specs = game::DataCatalogue::Find<game::TruckSpecs>(loadedrigs::kTipper.truck);
    EXPECT_FLOAT_EQ(Truck()->rb->mass(), game::TruckTemplates::EmptyMass(*specs) + static_cast<float>(specs->loadMax))
        << "kg of the loaded tipper, coupled";
}

TEST_P(EmergencyStop, StopsTheLoadedRigFrom80WithinASaneDistance) {
    const Rig rig = std::get<0>(GetParam());
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", rig.truck, rig.trailer, /*owned=*/true);
    ASSERT_TRUE(job.truck && job.trailer && !job.trailer->trailerSpecsId.empty());
    ASSERT_TRUE(hillroad::ChooseHillRoad(job));
    ASSERT_TRUE(loadedrigs::LoadFully(job, rig));
    ParkOnTheStraight(job, rig);
    StartCoupled([this] { return StartLevel(); });
    if (HasFatalFailure()) return;

    // At 80 km/h along its heading, coasting for a moment so the wheels roll with the road.
    Vector3 ahead = Truck()->transform()->forward();
    ahead.y = 0;
    ahead = ahead.normalized();
    // Held at the speed for a few frames, then let go. The rig standing still sleeps: woken first, as
    // the truck and trailer wake when driven, or the truck's held pose yanks the moving trailer off.
    Truck()->ActivatePhysics(true);
    TrailerOf()->ActivatePhysics(true);
    for (int i = 0; i < 10; ++i) {
        for (engine::Rigidbody* body : {Truck()->rb.get(), TrailerOf()->rb.get(), TrailerOf()->rb2.get()})
            if (body) {
                body->WakeUp();
                body->SetVelocity(ahead * (80.0f / 3.6f));
            }
        engine::PlayerLoop::RunFrame(kDt);
    }
    Seconds(0.5f);
    const float atKmh = Speed();
    ASSERT_GT(atKmh, 65.0f) << "km/h when the brake goes on";
    const float heading = joblooptools::Heading(*Truck()->transform());
    const Vector3 from = Map(Truck()->transform()->position());
    input->held.brakeInput = 1.0f;
    float time = 0, worstFold = 0;
    while (Speed() > 0.5f && time < 20.0f) {
        engine::PlayerLoop::RunFrame(kDt);
        time += kDt;
        const float fold = std::fabs(joblooptools::Wrapped(joblooptools::Heading(*Truck()->transform()) -
                                                           joblooptools::Heading(*TrailerOf()->transform())));
        worstFold = std::max(worstFold, fold);
    }
    const Vector3 to = Map(Truck()->transform()->position());
    const Vector3 moved = to - from;
    const float distance = moved.x * ahead.x + moved.z * ahead.z;
    const float side = moved.x * ahead.z - moved.z * ahead.x;
    const float turned = std::fabs(joblooptools::Wrapped(joblooptools::Heading(*Truck()->transform()) - heading));
    // Scaled to a stop from exactly 80 km/h: the distance goes with the square of the speed.
    const float from80 = distance * (80.0f * 80.0f) / (atKmh * atKmh);
    std::printf("figure emergency_stop_%s_seed%u m_from_80 %.1f s %.1f fold_deg %.1f side_m %.2f turned_deg %.1f\n",
                rig.truck, std::get<1>(GetParam()), from80, time, worstFold * 57.3f, side, turned * 57.3f);
    EXPECT_LT(Speed(), 0.5f) << "km/h: it stops";
    EXPECT_EQ(TrailerOf()->Status(), game::ConnectionStatus::Connected) << "the trailer stays coupled";
    // A loaded heavy rig stops from 80 km/h in about 40 to 60 m; well braked, not on the pavement.
    EXPECT_LT(from80, 70.0f) << "m to stop from 80 km/h";
    EXPECT_GT(from80, 30.0f) << "m: faster than the tyres can stop it";
    EXPECT_LT(worstFold, 10.0f / 57.3f) << "rad between truck and trailer: no jackknife";
    EXPECT_LT(turned, 5.0f / 57.3f) << "rad the truck turned: it stops straight";
    EXPECT_LT(std::fabs(side), 1.0f) << "m off its line";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EmergencyStop,
                         ::testing::ValuesIn(loadedrigs::OnEverySeed({loadedrigs::kK420, loadedrigs::kK480,
                                                                      loadedrigs::kRidgeback, loadedrigs::kTipper})),
                         loadedrigs::RunName);
