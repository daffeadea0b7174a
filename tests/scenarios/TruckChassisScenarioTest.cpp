// The chassis on the test ground: the differential lock in a tight turn, the driven axles' average
// speed, tyres worn off the road, fuel with and without a load, wear by model hours, and a heavily
// loaded truck over the bumps and parked.

#include <cmath>

#include "TruckScenarioFixture.h"
#include "game/data/ResourcesManager.h"
#include "game/world/LevelManager.h"

using game::GearboxMode;
using game::InputType;

namespace {

constexpr const char* kTractor = "Kordane_K420";
constexpr const char* kLockingTractor = "Kordane_K480_6x2";  // its final drive has a lock
constexpr const char* kTipper = "Tessaro_Cava_380";          // two driven axles, carries 16 t

}  // namespace

// Outer over inner wheel speed of the driven axle, pulling hard out of a full-lock turn.
class DiffLockTurn : public TruckScenario {
  protected:
    float OuterOverInner(bool lockOn) {
        if (!Spawn(kLockingTractor) || !StartEngine()) return 0.0f;
        SelectForward();
        if (lockOn) vehicle->differential.SwitchLock();
        input->held.steerInput = 1.0f;  // right: the left wheel is the outer one
        input->held.throttleType = InputType::Analog;
        input->held.throttleInput = 1.0f;
        Seconds(4.0f);
        float ratio = 0.0f;
        int samples = 0;
        for (int i = 0; i < static_cast<int>(3.0f / kDt); ++i) {
            Frames(1);
            const game::Axle& drive = vehicle->chasis.axles[1];
            lockBraked = lockBraked || drive.autoLockDiffBrakeValueLeft > 0.0f;
            ratio +=
                std::fabs(drive.leftWheel.wc->rpm()) / std::max(1.0f, std::fabs(drive.rightWheel.wc->rpm()));
            ++samples;
        }
        return ratio / static_cast<float>(samples);
    }
    bool lockBraked = false;
};

TEST_F(DiffLockTurn, LockChangesTheDrivenWheelSpeeds) {
    const float open = OuterOverInner(false);
    ASSERT_FALSE(vehicle->differential.isAutolockOn);
    EXPECT_FALSE(lockBraked);
    engine::Runtime::Reset();
    ASSERT_TRUE(game::DriveTestScene::Prepare());
    game::TestGround::Build();
    const float locked = OuterOverInner(true);
    ASSERT_TRUE(vehicle->differential.isAutolockOn);
    // Open, the wheels follow the turn: the outer one runs a third or more faster. Locked, the
    // faster wheel is braked and the slower one driven harder.
    EXPECT_GT(open, 1.3f);
    EXPECT_TRUE(lockBraked);
    EXPECT_LT(locked, open - 0.2f);
}

TEST_F(TruckScenario, DrivenAxlesAverageSpeedIsTakenOverTheDrivenAxlesOnly) {
    ASSERT_NE(Spawn(kTipper), nullptr);
    ASSERT_EQ(vehicle->chasis.qtyTractionAxles, 2);
    ASSERT_EQ(vehicle->chasis.axles.size(), 3u);
    ASSERT_TRUE(StartEngine());
    SelectForward();
    HoldSpeed(35.0f, 25.0f);
    HoldSpeed(35.0f, 2.0f, [&] {
        float driven = 0.0f;
        for (const game::Axle& axle : vehicle->chasis.axles) {
            if (axle.hasTraction)
                driven += std::fabs((axle.leftWheel.wc->rpm() + axle.rightWheel.wc->rpm()) * 0.5f);
        }
        driven /= 2.0f;
        ASSERT_GT(driven, 100.0f);
        // Not three axles' sum over two driven axles (1.5 times too fast).
        EXPECT_NEAR(vehicle->chasis.tractionAxlesAvgRPM, driven, 0.02f * driven);
    });
    // Equal axle speeds: no axle is braked or doubled by the axle-to-axle lock.
    for (const game::Axle& axle : vehicle->chasis.axles) {
        if (!axle.hasTraction) continue;
        EXPECT_FLOAT_EQ(axle.autoLockDiffValueFrontBack, 1.0f);
        EXPECT_FLOAT_EQ(axle.autoLockDiffBrakeValueFrontBack, 0.0f);
    }
}

TEST_F(TruckScenario, TyresOnDirtRaiseTheOffRoadCautionThenPuncture) {
    game::Chasis::_offroadAbuseWarningShown = false;
    // Start on asphalt, 60 m before the dirt.
    ASSERT_NE(Spawn(kTractor, game::TestGround::kDirtX, game::TestGround::kDirtZ - 60.0f), nullptr);
    // Worn-out tyres: they give in soonest, after 20 weighted seconds.
    for (game::Axle& axle : vehicle->chasis.axles) {
        for (game::Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            wheel->timeMultOffRoadAbuse = 0.5f;
            wheel->WearTyre(100.0f);
        }
    }
    ASSERT_TRUE(StartEngine());
    SelectForward();
    ASSERT_TRUE(AccelerateTo(25.0f));
    Assist().EngageCruiseControl();
    ASSERT_TRUE(Assist().isCruiseControlOn);

    const game::Wheel& front = vehicle->chasis.axles[0].leftWheel;
    ASSERT_TRUE(RunUntil([&] { return front.surface == game::Surface::Terreno; }, 20.0f));
    EXPECT_EQ(MessagesWith("Driving off the road"), 0);
    const double onDirt = engine::Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return MessagesWith("Driving off the road") > 0; }, 20.0f));
    // Abuse grows by 0.5 a second above 20 km/h: past 3 after 6 s.
    EXPECT_NEAR(engine::Time::timeAsDouble() - onDirt, 6.0, 0.3);
    EXPECT_EQ(front.status, game::WheelStatus::Normal);

    ASSERT_TRUE(RunUntil([&] { return front.status == game::WheelStatus::Pinchada; }, 60.0f));
    // Past 20 after 40 s: punctured, leaking half its air a second, and the message shown.
    EXPECT_NEAR(engine::Time::timeAsDouble() - onDirt, 40.0, 0.5);
    EXPECT_FLOAT_EQ(front.airLeak, 0.5f);
    EXPECT_GE(MessagesWith("damaged a tire by driving off-road"), 1);
    EXPECT_EQ(MessagesWith("Driving off the road"), 1) << "the caution comes once per run";
    Seconds(3.0f);
    EXPECT_LT(front.airPressure, 60.0f);
}

TEST_F(TruckScenario, FuelFallsFasterWithALoad) {
    // Fuel burnt climbing the ramp: the load keeps the engine working harder for longer.
    const auto fuelToClimb = [&](int load) {
        if (!Spawn(kTipper, game::TestGround::kRampX, game::TestGround::kRampFootZ - 30.0f)) return 0.0f;
        if (load > 0) vehicle->LoadVehicle(true, load);
        if (!StartEngine()) return 0.0f;
        SelectForward();
        input->held.throttleType = InputType::Digital;
        input->held.throttleInput = 1.0f;
        if (!RunUntil([&] { return Position().z > game::TestGround::kRampFootZ + 5.0f; }, 60.0f)) return 0.0f;
        const float before = vehicle->chasis.fuelLeft;
        if (!RunUntil([&] { return Position().z > game::TestGround::kRampFootZ + 90.0f; }, 120.0f))
            return 0.0f;
        return before - vehicle->chasis.fuelLeft;
    };
    const float empty = fuelToClimb(0);
    EXPECT_NEAR(vehicle->chasis.fuelPercent,
                vehicle->chasis.fuelLeft * 100.0f / static_cast<float>(vehicle->chasis.fuelCapacity), 1e-3f);
    engine::Runtime::Reset();
    ASSERT_TRUE(game::DriveTestScene::Prepare());
    game::TestGround::Build();
    const float loaded = fuelToClimb(16000);
    EXPECT_GT(empty, 0.0f);
    EXPECT_GT(loaded, 1.15f * empty);
}

TEST_F(TruckScenario, PartsWearByModelHoursAndAWornOilWearsTheGearboxFaster) {
    constexpr int kMapScale = 2000;
    game::LevelManager::Instance()->mapScale = kMapScale;
    // The engine's rings and rods wear with the square of the map scale: at this scale they would
    // seize the engine within seconds. The gearbox is measured here, so they are made to last.
    game::GameOptions* options = game::ResourcesManager::Options();
    ASSERT_NE(options, nullptr);
    const float ringsLife = options->ringsUL, rodsLife = options->connectingRodsUL;
    options->ringsUL = options->connectingRodsUL = 1.0e12f;
    struct Restore {
        game::GameOptions* options;
        float rings, rods;
        ~Restore() { options->ringsUL = rings, options->connectingRodsUL = rods; }
    } restore{options, ringsLife, rodsLife};
    ASSERT_NE(Spawn(kTractor), nullptr);
    // The map scale multiplies the fuel burnt too: a tank that does not run dry.
    vehicle->chasis.fuelLeft = 1.0e7f;
    ASSERT_TRUE(StartEngine());
    SelectForward();
    game::GearBox& box = vehicle->gearBox;
    const float life = vehicle->Context().Options().gearBoxUL;
    ASSERT_GT(life, 0.0f);
    ASSERT_TRUE(AccelerateTo(70.0f));
    HoldSpeed(70.0f, 5.0f);
    const int gear = box.currentGlobalGear;

    // Driving steadily in one gear, each step adds dt / 3600 / 6400 × map scale × the wear curve at the oil's
    // health (every engagement also costs a fixed amount, so the gear must not change meanwhile).
    const auto measure = [&](float seconds) {
        double expected = 0.0;
        const float before = box.useHs;
        HoldSpeed(70.0f, seconds, [&] {
            const float factor =
                box.wearingPart[game::GearBox::kGearBox].WearFactor(0, box.GetOilHealthPercentage());
            expected += factor * (kDt / 3600.0f / 6400.0f * static_cast<float>(kMapScale));
        });
        return std::pair<double, double>(box.useHs - before, expected);
    };
    const auto [fresh, freshExpected] = measure(20.0f);
    ASSERT_EQ(box.currentGlobalGear, gear);
    ASSERT_GT(fresh, 0.0);
    EXPECT_NEAR(fresh, freshExpected, 0.01 * freshExpected);
    EXPECT_NEAR(box.GetHealthPercentage(),
                100.0f * engine::Mathf::Clamp01((box.useHs * 80.0f - life) / (0.0f - life)), 1e-3f);

    // Oil at half its health: the curve, 3 at 0 and 1 at 100, doubles the gearbox's wear.
    box.oilHs = vehicle->Context().Options().gearBoxOilUL / 80.0f * 0.5f;
    Frames(1);
    ASSERT_NEAR(box.GetOilHealthPercentage(), 50.0f, 0.5f);
    const auto [worn, wornExpected] = measure(20.0f);
    ASSERT_EQ(box.currentGlobalGear, gear);
    EXPECT_NEAR(worn, wornExpected, 0.01 * wornExpected);
    EXPECT_NEAR(worn / fresh, 2.0, 0.05);
    // The differential's oil wears while the axles turn, by the same clock.
    EXPECT_GT(vehicle->differential.oilHs, 0.0f);
}

TEST_F(TruckScenario, FullyLoadedTipperStaysOnItsWheelsOverBumpsAndThroughATurn) {
    ASSERT_NE(Spawn(kTipper, game::TestGround::kBumpsX, game::TestGround::kBumpsZ - 40.0f), nullptr);
    vehicle->LoadVehicle(true, vehicle->specs->loadMax);
    ASSERT_FLOAT_EQ(vehicle->rb->mass(), vehicle->weight.mainRbEmptyMass + vehicle->specs->loadMax);
    Seconds(2.0f);
    ASSERT_TRUE(StartEngine());
    SelectForward();
    float lowestUp = 1.0f;
    const auto watch = [&] { lowestUp = std::min(lowestUp, vehicle->transform()->up().y); };
    HoldSpeed(30.0f, 30.0f, watch);
    EXPECT_GT(Position().z, game::TestGround::kBumpsZ + 12.0f * game::TestGround::kBumpCount)
        << "over the bumps";
    input->held.steerInput = 0.35f;
    HoldSpeed(30.0f, 12.0f, watch);
    input->held.steerInput = 0.0f;
    HoldSpeed(30.0f, 4.0f, watch);
    // Upright within 12 degrees, every wheel down, and no bounce left in the springs.
    EXPECT_GT(lowestUp, std::cos(12.0f * 3.1415927f / 180.0f));
    EXPECT_EQ(vehicle->chasis.wheelsGrounded, 2 * static_cast<int>(vehicle->chasis.axles.size()));
    EXPECT_LT(std::fabs(vehicle->rb->velocity().y), 0.05f);
    EXPECT_GT(Speed(), 20.0f);

    // Parked with the park brake, held by the physics (not asleep): it does not creep.
    input->held.brakeType = InputType::Analog;
    input->held.brakeInput = 0.6f;
    ASSERT_TRUE(RunUntil([&] { return Speed() < 0.1f; }, 20.0f));
    vehicle->brake.EngageParkBrake(true);
    input->Press(Request::GearN);
    input->held.brakeInput = 0.0f;
    vehicle->ActivateAutoPhysicsChecker(false);
    Seconds(3.0f);
    const engine::Vector3 parked = Position();
    Seconds(30.0f);
    EXPECT_LT((Position() - parked).magnitude(), 0.01f);
}
