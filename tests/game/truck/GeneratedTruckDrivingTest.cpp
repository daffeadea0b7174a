// Generated trucks of every model on the test ground, driven as a player would: the engine starts and
// keeps running, and the gearbox holds its gear; the truck a new player is given keeps its gearbox
// through stop-and-go driving.

#include <gtest/gtest.h>

#include <string>

#include "TruckOnGroundFixture.h"
#include "game/core/VehicleGenerator.h"
#include "game/data/DataCatalogue.h"
#include "game/data/TruckSaveData.h"
#include "game/data/TruckSpecs.h"

namespace {

enum class Build { New, Used, Company };

struct DriveCase {
    Build build;
    int seed;
};

std::string CaseName(const ::testing::TestParamInfo<DriveCase>& info) {
    const char* build =
        info.param.build == Build::New ? "New" : (info.param.build == Build::Used ? "Used" : "Company");
    return std::string(build) + "Seed" + std::to_string(info.param.seed);
}

class GeneratedTruckDriving : public TruckOnGround, public ::testing::WithParamInterface<DriveCase> {
  protected:
    // The model on the open asphalt, west of the lap and the ramp, with the generated record's parts.
    game::Vehicle* SpawnGenerated(const game::TruckSpecs& specs, Build build) {
        return Spawn(specs.name(), -150.0f, -2000.0f, [&](game::TruckSaveData& record) {
            std::shared_ptr<game::TruckSaveData> made =
                build == Build::New    ? game::VehicleGenerator::GenerateNewTruck(specs)
                : build == Build::Used ? game::VehicleGenerator::GenerateUsedTruck(specs)
                                       : game::VehicleGenerator::GenerateUsedTruckForCompany(specs);
            record.engineData = made->engineData;
            record.gearboxData = made->gearboxData;
            record.differentialData = made->differentialData;
            record.clutchData = made->clutchData;
            record.batteryData = made->batteryData;
            record.oCData = made->oCData;
            record.AssignAxles(made->chasisData->axlesData);
            // Enough fuel and air to drive off at once: the drive is about the parts.
            record.chasisData->fuelLeft = float(specs.fuelCapacity);
            record.brakeData->airPressTank1 = record.brakeData->airPressTank2 = 8.0f;
        });
    }
    int PartFaults() const {
        return MessagesWith("engine_damaged") + MessagesWith("transmission_fault") +
               MessagesWith("clutch_faulty");
    }
};

TEST_P(GeneratedTruckDriving, EveryModelStartsRunsAndHoldsItsGearForTwoMinutes) {
    for (const game::TruckSpecs* specs : game::DataCatalogue::All<game::TruckSpecs>()) {
        SCOPED_TRACE(specs->name());
        ResetGround();
        engine::Random::InitState(GetParam().seed);
        ASSERT_NE(SpawnGenerated(*specs, GetParam().build), nullptr);
        ASSERT_TRUE(StartEngine());
        SelectForward();
        ASSERT_TRUE(AccelerateTo(60.0f))
            << "at " << Speed() << " km/h in gear " << vehicle->gearBox.currentGlobalGear;
        int outOfGear = 0;
        HoldSpeed(65.0f, 120.0f, [&] { outOfGear += vehicle->gearBox.currentGear == 0; });
        EXPECT_TRUE(vehicle->engine.isOn);
        EXPECT_EQ(outOfGear, 0) << "steps in neutral while driving";
        EXPECT_GT(Speed(), 50.0f);
        EXPECT_EQ(PartFaults(), 0);
        EXPECT_GT(vehicle->gearBox.GetHealthPercentage(), 20.0f);
        EXPECT_GT(vehicle->engine.RecordHealth(game::Engine::kRings), 0.0f);
        EXPECT_GT(vehicle->engine.RecordHealth(game::Engine::kConnectingRods), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, GeneratedTruckDriving,
                         ::testing::Values(DriveCase{Build::New, 1}, DriveCase{Build::Company, 1},
                                           DriveCase{Build::Company, 2}, DriveCase{Build::Company, 3},
                                           DriveCase{Build::Used, 1}, DriveCase{Build::Used, 2}),
                         CaseName);

// The free ride's truck (a factory truck): an automatic gearbox shifts up and down at every stop, and
// a shift must not cost the box a share of its life that a few dozen stops use up.
TEST_F(TruckOnGround, ANewTrucksGearboxKeepsItsGearsThroughStopAndGoDriving) {
    ASSERT_NE(Spawn({}, -150.0f, -2000.0f), nullptr);
    ASSERT_TRUE(StartEngine());
    SelectForward();
    int shifts = 0, last = vehicle->gearBox.currentGlobalGear;
    const auto count = [&] {
        shifts += vehicle->gearBox.currentGlobalGear != last;
        last = vehicle->gearBox.currentGlobalGear;
    };
    for (int stop = 0; stop < 6; ++stop) {
        input->held.throttleType = game::InputType::Digital;
        input->held.throttleInput = 1.0f;
        ASSERT_TRUE(RunUntil([&] { return count(), Speed() >= 55.0f; }, 90.0f));
        input->held.throttleInput = 0.0f;
        input->held.brakeInput = 1.0f;
        ASSERT_TRUE(RunUntil([&] { return count(), Speed() < 1.0f; }, 60.0f));
        input->held.brakeInput = 0.0f;
        Seconds(1.0f);
    }
    EXPECT_GT(shifts, 40);
    EXPECT_GT(vehicle->gearBox.GetHealthPercentage(), 99.0f);
    EXPECT_EQ(MessagesWith("transmission_fault"), 0);
    EXPECT_TRUE(vehicle->engine.isOn);
}

}  // namespace
