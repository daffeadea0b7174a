// The weighing scale with a real truck of the catalogue on the test ground: the operator's steps, the
// ticket with the rig's weight from its axles, and a second weighing that waits for its own ticket.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/jobs/Balanza2.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

namespace game::test {
namespace {

using engine::Vector3;

// Takes a spawned truck through the station's statuses and checks their order, the weight on the
// ticket, the display and the lamps. The tests spawn the truck first and place the station
// relative to it, then poll the scale's status through Watch while the simulation runs. Station
// also hooks a static event, and from then on steps records what that one scale enters. The
// truck's brake, engine and position are the only levers: the tests never set the status
// themselves.
class Balanza2Test : public TruckOnGround {
  protected:
    // The station's platform centred at (0, 0, z), running along +z.
    Balanza2* Station(float z) {
        engine::GameObject* go = engine::GameObject::Create("zona_balanza");
        go->transform()->SetPosition(Vector3(0, 0, z));
        Balanza2* scale = Balanza2::Build(*go);
        steps.clear();
        // The event is static and shared by every station, so the handler filters on the scale
        // built here. There is one handle for it, so call Station once per test; a second call
        // would lose the handle of the first handler.
        entered = Balanza2::onStatusEntered += [this, scale](Balanza2* station, BalanzaStatus status) {
            if (station == scale) steps.push_back(status);
        };
        return scale;
    }
    void TearDown() override {
        // Unsubscribed first: the handler writes into steps of this fixture, which must not be
        // reached once the fixture is gone.
        Balanza2::onStatusEntered -= entered;
        TruckOnGround::TearDown();
    }
    static bool Watch(const std::function<bool()>& done, float seconds) { return RunUntil(done, seconds); }
    static std::string Speech(const Balanza2& scale) { return scale.uiOperarioSpeech->text(); }

    std::vector<BalanzaStatus> steps;
    engine::EventHandle entered;
};

TEST_F(Balanza2Test, AWeighingFollowsTheOperatorsStepsAndPrintsTheWeightOfTheAxles) {
    ASSERT_TRUE(Spawn());
    // The truck stands with its engine running and the brake pedal down when the platform comes.
    vehicle->brake.EngageParkBrake(false);
    // With the park brake off, the pedal alone holds the truck, so the later wait for the park
    // brake is unmet and shows up as a step of its own.
    input->held.brakeInput = 1.0f;
    ASSERT_TRUE(StartEngine());
    Balanza2* scale = Station(vehicle->transform()->position().z);
    ASSERT_TRUE(Watch([&] { return scale->status == BalanzaStatus::EsperandoEngineOff; }, 10.0f))
        << "status " << int(scale->status);
    // Every axle must have been counted before the operator asks for the engine to be stopped.
    EXPECT_EQ(scale->alreadyEnteredTruckAxles.size(), vehicle->chasis.axles.size());
    Seconds(2.5f);
    EXPECT_EQ(Speech(*scale), "scale_engine_off");
    // Waiting here for the park brake does not come before the engine is off.
    vehicle->brake.EngageParkBrake(true);
    Seconds(1.0f);
    EXPECT_EQ(scale->status, BalanzaStatus::EsperandoEngineOff);
    // Released again before the engine stops. Left on, it would meet the next wait at once and the
    // status might pass unseen between two polls.
    vehicle->brake.EngageParkBrake(false);
    vehicle->engine.StopEngine();
    ASSERT_TRUE(Watch([&] { return scale->status == BalanzaStatus::EsperandoParkBrake; }, 5.0f));
    vehicle->brake.EngageParkBrake(true);
    ASSERT_TRUE(Watch([&] { return scale->status == BalanzaStatus::ImprimiendoPapel; }, 2.0f));
    Seconds(4.0f);
    // This gives the lower bound of the printing time and the next Watch the upper one: still
    // printing after 4 s, finished within 3 s more.
    EXPECT_EQ(scale->status, BalanzaStatus::ImprimiendoPapel) << "the ticket takes five seconds";
    ASSERT_TRUE(Watch([&] { return scale->status == BalanzaStatus::Finished; }, 3.0f));

    const std::vector<BalanzaStatus> expected{BalanzaStatus::Initializing,       BalanzaStatus::EsperandoRuedas,
                                              BalanzaStatus::EsperandoCamionDetenido,
                                              BalanzaStatus::EsperandoEngineOff, BalanzaStatus::EsperandoParkBrake,
                                              BalanzaStatus::ImprimiendoPapel,   BalanzaStatus::Finished};
    // The whole list is compared, so a step entered twice, skipped or fallen back from fails even
    // when the final status is right.
    EXPECT_EQ(steps, expected);
    // The ticket weighs the truck by its axles: their sum, and about the truck's mass.
    float axles = 0;
    for (int i = 0; i < scale->TruckAxleCount(); ++i) {
        EXPECT_GT(scale->TruckAxleKg(i), 1000.0f) << "axle " << i;
        axles += scale->TruckAxleKg(i);
    }
    // The axles are read again after the ticket, hence 2 percent of play: for a sum of 10000 kg
    // the ticket may differ by 200 kg.
    EXPECT_NEAR(scale->currentWeight, axles, 0.02f * axles);
    const float mass = vehicle->rb->mass();
    // A wider limit, because this compares wheel loads with the rigidbody's mass and not with
    // themselves.
    EXPECT_NEAR(scale->currentWeight, mass, 0.06f * mass);
    EXPECT_EQ(Speech(*scale), "scale_your_weight " + Balanza2::WeightText(scale->currentWeight));
    EXPECT_EQ(scale->uiWeight->text(), Balanza2::WeightText(scale->currentWeight));
    EXPECT_NE(scale->uiWeight->text(), "0 KG");
    EXPECT_EQ(scale->semaforoGreenLight->color(), scale->greenOn);
    EXPECT_EQ(scale->semaforoRedLight->color(), scale->redOff);
}

TEST_F(Balanza2Test, ASecondWeighingStartsFromTheBeginningAndWaitsForItsOwnTicket) {
    ASSERT_TRUE(Spawn());
    const Vector3 on = vehicle->transform()->position();
    Balanza2* scale = Station(on.z);
    // The engine was never started and the park brake is already on, so both waits are met in
    // advance and the scale finishes without further input.
    vehicle->brake.EngageParkBrake(true);
    ASSERT_TRUE(Watch([&] { return scale->status == BalanzaStatus::Finished; }, 15.0f));
    ASSERT_TRUE(scale->papelImpreso);

    // Off the platform: the station switches off and hides its texts.
    // Asleep while the ticket printed, it still weighs what it weighed.
    EXPECT_NE(scale->uiWeight->text(), "0 KG");
    vehicle->ActivatePhysics(true);
    // The platform runs along z, so 40 along x is sideways off it. The 0.3 of height lets the
    // wheels come down onto the ground.
    vehicle->Teleport(on + Vector3(40, 0.3f, 0), Vector3(0, 0, 0));
    ASSERT_TRUE(Watch([&] { return scale->status == BalanzaStatus::Off; }, 3.0f));
    EXPECT_FALSE(scale->uiWeight->gameObject()->activeSelf());
    EXPECT_EQ(scale->semaforoRedLight->color(), scale->redOff);

    // Cleared only after Off was reached. Otherwise steps.front() would be the Initializing of the
    // first weighing and prove nothing about the second.
    steps.clear();
    vehicle->Teleport(on + Vector3(0, 0.3f, 0), Vector3(0, 0, 0));
    Frames(2);
    vehicle->ActivatePhysics(true);
    ASSERT_TRUE(Watch([&] { return scale->status == BalanzaStatus::ImprimiendoPapel; }, 15.0f))
        << "status " << int(scale->status) << ", axles on " << scale->alreadyEnteredTruckAxles.size() << " of "
        << scale->TruckAxleCount() << ", grounded " << vehicle->chasis.axles[0].leftWheel.wc->isGrounded();
    EXPECT_EQ(steps.front(), BalanzaStatus::Initializing);
    EXPECT_FALSE(scale->papelImpreso) << "the first ticket must not count for the second weighing";
    Seconds(1.0f);
    EXPECT_EQ(scale->status, BalanzaStatus::ImprimiendoPapel) << "turned green before its ticket";
    ASSERT_TRUE(Watch([&] { return scale->status == BalanzaStatus::Finished; }, 6.0f));
    EXPECT_NE(scale->uiWeight->text(), "0 KG");
}

// The statuses also run backwards: starting the engine during the wait for the park brake leads
// back to the engine step, and rolling leads back to the wait for a standstill.
TEST_F(Balanza2Test, MovingOffTheStopOrStartingTheEngineStepsBack) {
    ASSERT_TRUE(Spawn());
    // The platform's centre lies 4 units ahead of the truck, which leaves it room to creep
    // forwards without leaving the scale.
    Balanza2* scale = Station(vehicle->transform()->position().z + 4.0f);
    vehicle->brake.EngageParkBrake(false);
    input->held.brakeInput = 1.0f;
    ASSERT_TRUE(Watch([&] { return scale->status == BalanzaStatus::EsperandoParkBrake; }, 10.0f))
        << "kinematic " << vehicle->rb->isKinematic() << " sleeping " << vehicle->rb->IsSleeping() << " grounded "
        << vehicle->chasis.axles[0].leftWheel.wc->isGrounded() << " kmh " << vehicle->kmhRigidbody << " axles "
        << scale->alreadyEnteredTruckAxles.size();
    ASSERT_TRUE(StartEngine());
    ASSERT_TRUE(Watch([&] { return scale->status == BalanzaStatus::EsperandoEngineOff; }, 3.0f));
    // Creeping forwards along the platform.
    input->held.brakeInput = 0.0f;
    SelectForward();
    ASSERT_TRUE(AccelerateTo(2.0f, 10.0f)) << "speed " << vehicle->kmhRigidbody;
    EXPECT_EQ(scale->status, BalanzaStatus::EsperandoCamionDetenido);
    input->held.throttleInput = 0.0f;
    input->held.brakeInput = 1.0f;
    // The engine still runs, so stopping leads to the engine step and no further.
    ASSERT_TRUE(Watch([&] { return scale->status == BalanzaStatus::EsperandoEngineOff; }, 8.0f));
}

// The halves here are exact in a float, so they are true ties: 12344.5 goes down to 12344 and
// 12345.5 up to 12346. Rounding halves upwards would show 12345 for the first.
TEST(Balanza2Text, TheDisplayShowsWholeKilogramsWithHalvesToEven) {
    EXPECT_EQ(Balanza2::WeightText(0), "0 KG");
    EXPECT_EQ(Balanza2::WeightText(12345.4f), "12345 KG");
    EXPECT_EQ(Balanza2::WeightText(12344.5f), "12344 KG");
    EXPECT_EQ(Balanza2::WeightText(12345.5f), "12346 KG");
}

}  // namespace
}  // namespace game::test
