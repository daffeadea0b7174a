// The trailer and the fifth wheel on the test ground: a rig saved coupled couples where it is placed;
// coupling within the alignment windows and not outside them; the events; the weights shared while
// coupled and after uncoupling; the re-arm of the trigger; the legs; a broken joint.

#include "TrailerScenarioFixture.h"

TEST_F(TrailerScenario, ARigSavedCoupledCouplesWhereItIsPlacedAndTheCargoStaysOnTheTrailer) {
    ASSERT_TRUE(SpawnRig());
    EXPECT_TRUE(trailer->isHooked);
    EXPECT_EQ(vehicle->chasis.status, game::ConnectionStatus::Connected);
    EXPECT_EQ(vehicle->chasis.trailer.get(), trailer);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "hook");
    EXPECT_EQ(events[1], "connected");
    // 7200 kg tare and 24000 kg of cargo, all on the trailer's body: the fifth wheel takes its share
    // through the joint, on the truck's loaded springs.
    EXPECT_FLOAT_EQ(vehicle->rb->mass(), vehicle->chasis.normalWeight);
    EXPECT_EQ(vehicle->chasis.weightStatus, game::WeightStatus::Weighted);
    EXPECT_FLOAT_EQ(trailer->rb->mass(), 31200.0f);
    // The cargo raises the body's centre of mass by its share of the mass.
    EXPECT_NEAR(trailer->rb->centerOfMass().y - trailer->comConnected->localPosition().y,
                game::Trailer::kCargoRise * 24000.0f / 31200.0f, 1e-3f);
    EXPECT_LT(KingpinOffset(), 0.05f) << "the kingpin sits at the plate's centre";
    Seconds(4.0f);
    EXPECT_NEAR(Articulation(), 0.0f, 0.5f);
    EXPECT_GT(trailer->wheelsGrounded, 4);
    EXPECT_TRUE(trailer->isJointLimited);
    // Raised clear of the ground while coupled.
    EXPECT_NEAR(trailer->legs.go->transform()->localPosition().y, trailer->legs.risedPosition, 1e-4f);
}

namespace {

struct HeadingCase {
    float yaw;  // degrees of the trailer against the truck, negative to the left
    bool couples;
};

std::ostream& operator<<(std::ostream& out, const HeadingCase& c) {
    return out << c.yaw << " degrees";
}

}  // namespace

class TrailerHeadingWindow : public TrailerScenario, public ::testing::WithParamInterface<HeadingCase> {};

// The trailer may stand up to 36 degrees off the truck's heading to its right and 35 to its left.
TEST_P(TrailerHeadingWindow, CouplesInsideTheWindowAndNotJustOutside) {
    const HeadingCase c = GetParam();
    ASSERT_TRUE(SpawnApart(kCurtain, c.yaw));
    EXPECT_FALSE(trailer->overrideIsAlignedToHook);
    game::TriggerPlato* plate = game::TriggerPlato::Of(*vehicle);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(RollOntoFifthWheel(), c.couples);
    EXPECT_TRUE(plate->isInPositionToHook);
    if (c.couples) {
        EXPECT_EQ(plate->status, game::HookStatus::NotReady);
        const float offset = KingpinOffset();
        EXPECT_LT(offset, 0.05f) << "the kingpin slid to the plate's centre";
        // Coupled, the trailer follows the truck pulling away.
        ASSERT_TRUE(StartEngine());
        SelectForward();
        input->held.throttleType = game::InputType::Analog;
        input->held.throttleInput = 0.5f;
        Seconds(8.0f);
        EXPECT_GT(trailer->kmhRigidbody, 5.0f);
        EXPECT_NEAR(KingpinOffset(), offset, 0.03f) << "and stays where it coupled";
        EXPECT_EQ(events, (std::vector<std::string>{"hook", "connected"}));
    } else {
        EXPECT_EQ(plate->status, game::HookStatus::Ready);
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(trailer->isHooked);
    }
}

INSTANTIATE_TEST_SUITE_P(BothSides, TrailerHeadingWindow,
                         ::testing::Values(HeadingCase{0.0f, true}, HeadingCase{34.0f, true},
                                           HeadingCase{37.0f, false}, HeadingCase{-34.0f, true},
                                           HeadingCase{-37.0f, false}));

namespace {

struct OffsetCase {
    float side;  // metres the kingpin comes in to the truck's right of the plate's centre
    float yaw;   // degrees of the trailer against the truck
};

std::ostream& operator<<(std::ostream& out, const OffsetCase& c) {
    return out << c.side << " m aside at " << c.yaw << " degrees";
}

}  // namespace

class TrailerCouplingOffset : public TrailerScenario, public ::testing::WithParamInterface<OffsetCase> {};

// A kingpin that enters the plate off its centre is drawn onto it as the jaws close, and the
// joint then holds it there through a drive away and a turn.
TEST_P(TrailerCouplingOffset, TheKingpinIsDrawnOntoThePlateAndTheJointHoldsDrivingOff) {
    const OffsetCase c = GetParam();
    ASSERT_TRUE(SpawnApart(kCurtain, c.yaw));
    ASSERT_TRUE(RollOntoFifthWheel(0.5f, 0.0f, c.side));
    EXPECT_LT(KingpinOffset(), 0.05f) << "the kingpin sits at the plate's centre";
    ASSERT_TRUE(StartEngine());
    SelectForward();
    input->held.throttleType = game::InputType::Analog;
    input->held.throttleInput = 0.5f;
    Seconds(6.0f);
    input->held.steerInput = 0.4f;
    Seconds(4.0f);
    input->held.steerInput = 0.0f;
    Seconds(4.0f);
    EXPECT_TRUE(trailer->isHooked);
    EXPECT_EQ(trailer->status, game::ConnectionStatus::Connected) << "the joint held";
    EXPECT_EQ(events, (std::vector<std::string>{"hook", "connected"}));
    EXPECT_GT(trailer->kmhRigidbody, 5.0f) << "the trailer follows the truck";
    EXPECT_LT(KingpinOffset(), 0.08f) << "and the kingpin stays on the plate";
}

INSTANTIATE_TEST_SUITE_P(OffTheCentre, TrailerCouplingOffset,
                         ::testing::Values(OffsetCase{0.2f, 0.0f}, OffsetCase{-0.2f, 0.0f},
                                           OffsetCase{0.3f, 10.0f}, OffsetCase{-0.25f, -20.0f}));

TEST_F(TrailerScenario, UncouplingGivesTheWeightBackAndTheTriggerReArmsByDistanceAndByTime) {
    ASSERT_TRUE(SpawnRig());
    const float truckNormal = vehicle->chasis.normalWeight;
    game::TriggerPlato* plate = game::TriggerPlato::Of(*vehicle);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->status, game::HookStatus::NotReady);

    events.clear();
    trailer->UnHookTrailerImmediately();
    EXPECT_EQ(events, (std::vector<std::string>{"not connected"}));
    EXPECT_EQ(trailer->status, game::ConnectionStatus::NotConnected);
    EXPECT_EQ(vehicle->chasis.status, game::ConnectionStatus::NotConnected);
    EXPECT_EQ(vehicle->chasis.trailer.get(), nullptr);
    EXPECT_FLOAT_EQ(vehicle->rb->mass(), truckNormal);
    EXPECT_FLOAT_EQ(trailer->rb->mass(), 31200.0f);
    EXPECT_NEAR(trailer->legs.go->transform()->localPosition().y, trailer->legs.standardPosition, 1e-5f);
    // Standing still, the trigger re-arms after 25 s.
    Seconds(24.0f);
    EXPECT_EQ(plate->status, game::HookStatus::NotReady);
    Seconds(1.5f);
    EXPECT_EQ(plate->status, game::HookStatus::Ready);
    EXPECT_EQ(trailer->status, game::ConnectionStatus::NotConnected)
        << "a kingpin still inside does not couple";

    // Coupled again, uncoupled again: pulling away 0.5 m re-arms it long before 25 s.
    // The kingpin leaves the trigger and comes back: it couples again, and is uncoupled again.
    trailer->ActivatePhysics(false);
    trailer->transform()->SetPosition(trailer->transform()->position() -
                                      vehicle->transform()->forward() * 1.5f);
    Frames(2);
    ASSERT_TRUE(RollOntoFifthWheel());
    trailer->UnHookTrailerImmediately();
    EXPECT_EQ(plate->status, game::HookStatus::NotReady);
    ASSERT_TRUE(StartEngine());
    SelectForward();
    input->held.throttleType = game::InputType::Analog;
    input->held.throttleInput = 0.4f;
    const engine::Vector3 start = Position();
    ASSERT_TRUE(RunUntil([&] { return plate->status == game::HookStatus::Ready; }, 10.0f));
    EXPECT_GE((Position() - start).magnitude(), 0.45f);
    EXPECT_LT((Position() - start).magnitude(), 1.5f);
}

TEST_F(TrailerScenario, LegsGoDownBeforeANormalUncouplingAndUpAfterACoupling) {
    ASSERT_TRUE(SpawnRig());
    Seconds(1.5f);
    const float raised = trailer->legs.risedPosition;
    EXPECT_NEAR(trailer->legs.go->transform()->localPosition().y, raised, 1e-4f);
    events.clear();
    trailer->UnHookTrailer();
    EXPECT_FALSE(trailer->isHooked);
    EXPECT_EQ(events, (std::vector<std::string>{"start unhook"}));
    EXPECT_EQ(trailer->status, game::ConnectionStatus::Connected) << "coupled while the legs go down";
    ASSERT_TRUE(RunUntil([&] { return trailer->status == game::ConnectionStatus::NotConnected; }, 8.0f));
    EXPECT_EQ(events, (std::vector<std::string>{"start unhook", "not connected"}));
    EXPECT_TRUE(trailer->legs.isGrounded);
    const float down = trailer->legs.go->transform()->localPosition().y;
    EXPECT_LT(down, raised - 0.3f);
    EXPECT_GT(down, trailer->legs.extendedPosition);
    // Standing on its legs: the kingpin stays up where the fifth wheel held it.
    Seconds(2.0f);
    engine::Transform* trigger = vehicle->transform()->Find("TriggerPlato");
    EXPECT_NEAR(trailer->pernoCollider->transform()->position().y, trigger->position().y, 0.12f);

    // Cranking by hand works only uncoupled, and not past the raised end.
    trailer->LegsRise(true);
    EXPECT_NEAR(trailer->legs.go->transform()->localPosition().y, down + 0.01f, 1e-4f);
}

TEST_F(TrailerScenario, ABrokenJointUncouplesAndTheTrailerCouplesAgain) {
    ASSERT_TRUE(SpawnRig());
    engine::ConfigurableJoint* original = trailer->cj.get();
    ASSERT_NE(original, nullptr);
    const float breakForce = original->breakForce();
    original->SetBreakForce(1.0f);
    events.clear();
    Frames(2);
    EXPECT_EQ(trailer->status, game::ConnectionStatus::NotConnected);
    EXPECT_EQ(events, (std::vector<std::string>{"not connected"}));
    ASSERT_NE(trailer->cj.get(), nullptr) << "the joint is built again";
    EXPECT_FLOAT_EQ(trailer->cj->breakForce(), breakForce);
    EXPECT_TRUE(trailer->pernoCollider->activeSelf());
    EXPECT_FLOAT_EQ(vehicle->rb->mass(), vehicle->chasis.normalWeight);
    game::TriggerPlato* plate = game::TriggerPlato::Of(*vehicle);
    // The fifth wheel re-arms; the trailer, rolled onto it anew, couples again.
    ASSERT_TRUE(RunUntil([&] { return plate->status == game::HookStatus::Ready; }, 26.0f));
    engine::Vector3 back = trailer->transform()->position() - vehicle->transform()->forward() * 1.5f;
    trailer->ActivatePhysics(false);
    trailer->transform()->SetPosition(back);
    Frames(2);
    events.clear();
    ASSERT_TRUE(RollOntoFifthWheel());
    EXPECT_EQ(events, (std::vector<std::string>{"hook", "connected"}));
    EXPECT_EQ(trailer->cj->connectedBody(), vehicle->rb.get());
}

TEST_F(TrailerScenario, OnlyTheLevelsTrailerCouplesAndNoTrailerMeansNoCoupling) {
    ASSERT_TRUE(SpawnApart(kCurtain, 0.0f));
    // Not the level's trailer any more: its kingpin couples nothing.
    game::LevelManager::Instance()->currentTrailer = nullptr;
    EXPECT_FALSE(RollOntoFifthWheel());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(game::TriggerPlato::Of(*vehicle)->status, game::HookStatus::Ready);
}

TEST_F(TrailerScenario, ACompanyTrailerLeftAtItsDestinationIsRefused) {
    ASSERT_TRUE(SpawnApart(kCurtain, 0.0f));
    trailer->disableHook = true;
    EXPECT_FALSE(RollOntoFifthWheel());
    EXPECT_EQ(MessagesWith("This trailer is not yours."), 1);
    EXPECT_EQ(game::TriggerPlato::Of(*vehicle)->status, game::HookStatus::Ready);
}

TEST_F(TrailerScenario, ATwoBodyTrailerSharesItsCargoAndKeepsItsMassCoupled) {
    ASSERT_TRUE(SpawnApart("Ferrant_DrawbarTipper", 0.0f, 1.5f, "Tessaro_Cava_380", 0));
    ASSERT_NE(trailer->rb2.get(), nullptr);
    trailer->LoadTrailer(true, 7);
    EXPECT_EQ(trailer->weight.load0, 3);
    EXPECT_EQ(trailer->weight.load1, 3);
    trailer->LoadTrailer(true, 14000);
    EXPECT_FLOAT_EQ(trailer->rb->mass(), 2400.0f + 7000.0f);
    EXPECT_FLOAT_EQ(trailer->rb2->mass(), 4600.0f + 7000.0f);
    const float truckNormal = vehicle->chasis.normalWeight;
    ASSERT_TRUE(RollOntoFifthWheel());
    EXPECT_FLOAT_EQ(vehicle->rb->mass(), truckNormal);
    EXPECT_FLOAT_EQ(trailer->rb->mass(), 9400.0f);
    EXPECT_FLOAT_EQ(trailer->rb2->mass(), 11600.0f);
    EXPECT_FLOAT_EQ(trailer->weight.totalMass, 21000.0f);
    trailer->UnHookTrailerImmediately();
    EXPECT_FLOAT_EQ(trailer->rb->mass(), 9400.0f);
    EXPECT_FLOAT_EQ(trailer->rb2->mass(), 11600.0f);
    EXPECT_FLOAT_EQ(vehicle->rb->mass(), truckNormal);
}
