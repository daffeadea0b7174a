// The level copies the live truck back into its save record: what the chassis keeps of its tanks
// and tyres (a tank of no size, an inflation stopped halfway, an old save's tyre pressure) and every
// part's state, except in the driving school.

#include <cmath>

#include "TruckScenarioFixture.h"
#include "engine/math/AnimationCurve.h"
#include "game/data/ResourcesManager.h"
#include "game/world/LevelManager.h"

namespace {

constexpr const char* kTractor = "Kordane_K420";

class ChasisTest : public TruckScenario {
  protected:
    game::Chasis& chasis() { return vehicle->chasis; }
    game::Axle& front() { return vehicle->chasis.axles[0]; }
    game::Axle& rear() { return vehicle->chasis.axles[1]; }
};

class VehicleStep : public TruckScenario {};

}  // namespace

TEST_F(ChasisTest, FuelPercentagesStayFiniteWithoutATank) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    chasis().fuelPremiumLeft = 10.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(chasis().fuelPremiumPercent, 25.0f);
    EXPECT_NEAR(chasis().fuelPercent, chasis().fuelLeft * 100.0f / static_cast<float>(chasis().fuelCapacity),
                1e-4f);
    // A record with no tank: the gauge reads empty instead of dividing by zero, and the record written
    // back holds numbers.
    chasis().fuelCapacity = 0;
    chasis().fuelLeft = 0.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(chasis().fuelPercent, 0.0f);
    game::LevelManager* level = game::LevelManager::Instance();
    level->UpdateProfileTruckAndTrailerData();
    EXPECT_TRUE(std::isfinite(level->currentVehicleData->chasisData->fuelLeft));
    EXPECT_FLOAT_EQ(level->currentVehicleData->chasisData->fuelPremiumLeft, chasis().fuelPremiumLeft);
}

TEST_F(ChasisTest, InflationStopsInsteadOfFillingWithoutEndWhenTheTemperatureCurveGivesNoPressure) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::Wheel& wheel = rear().rightWheel;
    wheel.airVolume = 15.0f;
    Frames(2);
    const float before = wheel.airPressure;
    ASSERT_LT(before, 100.0f);
    chasis().InflarTyre(wheel, 110);
    ASSERT_TRUE(RunUntil([&] { return !wheel.isBeingInflated; }, 20.0f));
    EXPECT_FALSE(vehicle->forcedPhysicsInflatingTyre);
    Frames(2);
    EXPECT_NEAR(wheel.airPressure, 110.0f, 2.0f);

    // A tuning curve that reads 0 at the tyre's temperature has no volume for any pressure.
    game::GameOptions* options = game::ResourcesManager::Options();
    const engine::AnimationCurve curve = options->tyreTempVsPressCurve;
    options->tyreTempVsPressCurve = engine::AnimationCurve::Constant(-50.0f, 400.0f, 0.0f);
    wheel.airVolume = 15.0f;
    Frames(2);
    chasis().InflarTyre(wheel, 110);
    Frames(20);
    EXPECT_FALSE(wheel.isBeingInflated);
    EXPECT_TRUE(std::isfinite(wheel.airVolume));
    EXPECT_FLOAT_EQ(wheel.airVolume, 15.0f);
    options->tyreTempVsPressCurve = curve;
    game::LevelManager::Instance()->UpdateProfileTruckAndTrailerData();
    EXPECT_FLOAT_EQ(
        game::LevelManager::Instance()->currentVehicleData->chasisData->axlesData[1]->tyreR->airVolume,
        15.0f);
}

TEST_F(ChasisTest, OldSavesTurnTheirTyrePressureIntoAir) {
    // A record from before tyres kept their air as a volume.
    const auto oldTyre = [](game::TruckSaveData& record) {
        game::TyreSaveData& tyre = *record.chasisData->axlesData[0]->tyreL;
        tyre.hasMigredFromPressureToVolume = false;
        tyre.airPressure = 110.0f;
        tyre.airVolume = 0.0f;
    };
    ASSERT_NE(Spawn(kTractor, 0.0f, 0.0f, oldTyre), nullptr);
    const game::Wheel& wheel = front().leftWheel;
    EXPECT_TRUE(chasis().isMigrationFromPressureToVolumeDone);
    EXPECT_TRUE(wheel.hasMigredFromPressureToVolume);
    EXPECT_FLOAT_EQ(wheel.airVolume, 20.0f);
    EXPECT_NEAR(wheel.airPressure, 110.0f, 1.0f) << "back to about 110 PSI at 20 degrees";
    // The record the level writes back holds the air.
    game::LevelManager* level = game::LevelManager::Instance();
    level->UpdateProfileTruckAndTrailerData();
    const game::TyreSaveData& saved = *level->currentVehicleData->chasisData->axlesData[0]->tyreL;
    EXPECT_TRUE(saved.hasMigredFromPressureToVolume);
    EXPECT_NEAR(saved.airVolume, wheel.airVolume, 1e-4f);
}

TEST_F(VehicleStep, WriteBackCopiesTheLiveTruckIntoItsRecord) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    vehicle->chasis.fuelLeft = 123.5f;
    vehicle->chasis.axles[1].rightWheel.kms = 42.0;
    vehicle->chasis.axles[1].axleHeight = 0.7f;
    vehicle->battery.tension = 21.0f;
    vehicle->brake.airPressTank1 = 6.5f;
    vehicle->gearBox.useHs = 1.25f;
    game::LevelManager* level = game::LevelManager::Instance();
    level->UpdateProfileTruckAndTrailerData();
    const game::TruckSaveData& record = *level->currentVehicleData;
    EXPECT_FLOAT_EQ(record.chasisData->fuelLeft, 123.5f);
    EXPECT_EQ(record.chasisData->axlesData[1]->tyreR->kms, 42.0);
    EXPECT_FLOAT_EQ(record.chasisData->axlesData[1]->axleHeight, 0.7f);
    EXPECT_FLOAT_EQ(record.batteryData->battTension, 21.0f);
    EXPECT_FLOAT_EQ(record.brakeData->airPressTank1, 6.5f);
    EXPECT_FLOAT_EQ(record.gearboxData->useHs, 1.25f);
    EXPECT_FALSE(record.shouldSpawnFromHome);
    // Nothing is written in the driving school.
    level->mode = game::LevelMode::Tutorial;
    vehicle->chasis.fuelLeft = 1.0f;
    level->UpdateProfileTruckAndTrailerData();
    EXPECT_FLOAT_EQ(record.chasisData->fuelLeft, 123.5f);
}
