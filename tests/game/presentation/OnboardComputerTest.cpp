// The trip computer on a catalogue truck: distance with the map scale, the guarded averages and range,
// the trip reset, the refuel, the texts, and the figures in miles.

#include <gtest/gtest.h>

#include "game/core/LevelInfo.h"
#include "game/data/CabSaveData.h"
#include "game/presentation/CuentaKilometros.h"
#include "game/presentation/OnboardComputer.h"
#include "game/presentation/PresentationRegistration.h"
#include "game/presentation/TripUnits.h"
#include "game/world/LevelManager.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

namespace {

// Steps a truck's trip computer mostly by hand and reads its public fields back. A test spawns a
// truck, sets fields or the saved record, calls Process to add distance and ProcessSlow to work
// out averages, range and texts, then compares. The map scale comes from a source registered with
// LevelInfo, shared by the whole process, so a test that sets one clears it again before its local
// object dies. The unit conversions need no truck, and the odometer drums are checked after a
// frame of the fixture.
class ScaledLevel : public game::LevelInfo::Source {
  public:
    int scale = 10;
    game::LevelMode levelMode() const override { return game::LevelMode::Gameplay; }
    int levelMapScale() const override { return scale; }
};

class TripComputer : public TruckOnGround {
  protected:
    // The presentation is registered before the base set-up, hence before a test can spawn a
    // truck; TearDown undoes the two in reverse order.
    void SetUp() override {
        game::RegisterPresentation();
        TruckOnGround::SetUp();
    }
    void TearDown() override {
        TruckOnGround::TearDown();
        game::UnregisterPresentation();
    }
    // Looks the component up on the fixture's current vehicle at each call, so Spawn has to come
    // first.
    game::OnboardComputer* Computer() { return vehicle->GetComponent<game::OnboardComputer>(); }
};

}  // namespace

TEST_F(TripComputer, TheOdometersRunWithTheMapScale) {
    ASSERT_NE(Spawn("Kordane_K420"), nullptr);
    game::OnboardComputer* oc = Computer();
    ASSERT_NE(oc, nullptr);
    const double start = oc->totalOdometer;
    // The truck stands; the computer is stepped by hand at a reading of 36 km/h for 10 s.
    vehicle->kmhSpeedometre = 36.0f;
    // 500 steps make up the 10 s, at 0.02 s a step: 36 km/h is 10 m/s, so 100 m or 0.1 km is
    // added.
    for (int i = 0; i < 500; ++i) oc->Process(kDt);
    EXPECT_NEAR(oc->totalOdometer - start, 0.1, 1e-4) << "scale 1: 100 m";
    ScaledLevel level;
    // LevelInfo is given a pointer to a local object, so it must be cleared before the test
    // returns.
    game::LevelInfo::SetSource(&level);
    // New baselines, so that the 0.1 km of the first leg stays out of the scaled one.
    const double before = oc->totalOdometer;
    const double trip = oc->parcialOdometer;
    for (int i = 0; i < 500; ++i) oc->Process(kDt);
    game::LevelInfo::ClearSource(&level);
    // 36 km/h for 10 s on a map of scale 10 is one kilometre.
    EXPECT_NEAR(oc->totalOdometer - before, 1.0, 1e-3);
    EXPECT_NEAR(oc->parcialOdometer - trip, 1.0, 1e-3);
}

TEST_F(TripComputer, AnEmptyAverageGivesNoRangeAndTheResetClearsTheTrip) {
    // The callback fills the truck's record, so the computer starts from a saved trip: 30 l over
    // 100 km, an average of 30 l/100 km.
    ASSERT_NE(Spawn("Kordane_K420", 0, 0,
                    [](game::TruckSaveData& r) {
                        r.oCData = std::make_shared<game::OCSaveData>();
                        r.oCData->totalOdometer = 1234.5;
                        r.oCData->partialOdometer = 100.0;
                        r.oCData->fuelConsumed = 30.0f;
                    }),
              nullptr);
    game::OnboardComputer* oc = Computer();
    oc->ProcessSlow();
    EXPECT_GE(oc->totalOdometer, 1234.5) << "the total carries over from the record";
    EXPECT_NEAR(oc->promConsumptionX100km, 30.0, 0.5);
    // The range is the fuel left divided by the average: 300 l at 30 l/100 km would give 1000 km.
    EXPECT_NEAR(oc->autonomy, vehicle->chasis.fuelLeft * 100.0 / oc->promConsumptionX100km, 1.0);

    oc->ResetData();
    // After the reset the truck has neither distance nor fuel use, so both averages and the range
    // have nothing to divide by.
    oc->Process(kDt);
    oc->ProcessSlow();
    EXPECT_DOUBLE_EQ(oc->promConsumptionX100km, 0.0);
    EXPECT_DOUBLE_EQ(oc->promConsumptionKmXLts, game::OnboardComputer::kNoReading);
    EXPECT_DOUBLE_EQ(oc->autonomy, game::OnboardComputer::kNoReading);
    EXPECT_GE(oc->totalOdometer, 1234.5) << "the reset keeps the total";

    // An empty tank with no average is 0/0: still no range, not a number that slips past the guard.
    vehicle->chasis.fuelLeft = 0.0f;
    oc->ResetData();
    oc->ProcessSlow();
    EXPECT_DOUBLE_EQ(oc->autonomy, game::OnboardComputer::kNoReading);

    // A refuel does not count as fuel used.
    vehicle->chasis.fuelLeft = 100.0f;
    // FuelChargeRefresh takes the new tank level as the starting point. It is called before
    // ProcessSlow, which would otherwise see the jump from 100 to 400 l as a change in
    // consumption.
    oc->FuelChargeRefresh();
    oc->ProcessSlow();
    const float used = oc->fuelConsumed;
    vehicle->chasis.fuelLeft = 400.0f;
    oc->FuelChargeRefresh();
    oc->ProcessSlow();
    EXPECT_FLOAT_EQ(oc->fuelConsumed, used);
}

TEST_F(TripComputer, GearAndTimeTexts) {
    ASSERT_NE(Spawn("Kordane_K420"), nullptr);
    game::OnboardComputer* oc = Computer();
    for (const auto& [gear, text] : {std::pair<int, const char*>{3, "3"}, {0, "N"}, {-1, "R"}}) {
        vehicle->gearBox.currentGlobalGear = gear;
        oc->ProcessSlow();
        EXPECT_EQ(oc->currentGear, text);
    }
    // 7265 s is 2 h, 1 min and 5 s; the seconds are dropped, not rounded.
    EXPECT_EQ(game::OnboardComputer::HoursMinutes(7265.0f), "02:01");
    // The hours do not wrap at a day and may take three digits: 360000 / 3600 = 100.
    EXPECT_EQ(game::OnboardComputer::HoursMinutes(360000.0f), "100:00");
}

TEST(TripUnits, ConsumptionInMilesIsGallonsPer100MilesAndSaysSo) {
    const auto metric = game::TripUnits::Consumption(30.0, false);
    EXPECT_DOUBLE_EQ(metric.value, 30.0);
    EXPECT_EQ(metric.unit, "l/100 km");
    const auto imperial = game::TripUnits::Consumption(30.0, true);
    // With US gallons, 30 l is 7.925 gal per 100 km, and times 1.609 that is 12.754 gal per 100
    // miles.
    EXPECT_NEAR(imperial.value, 12.754, 1e-3);
    EXPECT_EQ(imperial.unit, "gal/100 mi");
    // The same consumption turned round: 100 miles / 12.754 gal = 7.84. Zero consumption gives 0
    // rather than a division by zero.
    EXPECT_NEAR(game::TripUnits::MilesPerGallon(30.0), 7.84, 1e-2);
    EXPECT_DOUBLE_EQ(game::TripUnits::MilesPerGallon(0.0), 0.0);
    EXPECT_NEAR(game::TripUnits::Distance(100.0, true).value, 62.1371, 1e-4);
    EXPECT_DOUBLE_EQ(game::TripUnits::Distance(9999.0, true).value, 9999.0) << "no reading stays no reading";
}

TEST_F(TripComputer, TheOdometerDrumsShowTheTotalAndTheTenthsRoll) {
    ASSERT_NE(Spawn("Kordane_K420"), nullptr);
    auto* drums = vehicle->GetComponent<game::CuentaKilometros>();
    ASSERT_NE(drums, nullptr);
    ASSERT_NE(drums->ruedaDecimal.get(), nullptr) << "the cab carries the drums";
    Computer()->totalOdometer = 1234.5;
    Frames(1);
    // Lowest digit first: the whole kilometres 1234 give 4, 3, 2, 1, and the unused drums stay at
    // 0. The .5 goes to the separate tenths drum.
    const std::array<float, 7> digits{4, 3, 2, 1, 0, 0, 0};
    EXPECT_EQ(drums->storedRuedaValue, digits);
    const engine::Quaternion half = drums->ruedaDecimal->localRotation();
    // A half turn about x has sin(90°) = 1 as its x part. The sign is dropped because a quaternion
    // and its negative are the same rotation.
    EXPECT_NEAR(std::fabs(half.x), 1.0f, 1e-3f) << "half a turn at half a kilometre";
    // A digit takes 36 degrees, so the 3 at index 1 stands at -108.
    EXPECT_NEAR(engine::Quaternion::Angle(drums->ruedaDeDigito[1]->localRotation(),
                                          engine::Quaternion::Euler(-108.0f, 0, 0)),
                0.0f, 0.1f)
        << "the tens drum shows a 3";
}

TEST_F(TripComputer, TheLevelsWriteBackKeepsTheTripForTheNextDrive) {
    ASSERT_NE(Spawn("Kordane_K420"), nullptr);
    game::OnboardComputer* oc = Computer();
    ASSERT_NE(oc, nullptr);
    oc->totalOdometer = 1234.5;
    oc->parcialOdometer = 56.7;
    oc->fuelConsumed = 12.5f;
    oc->accumSpeedKmh = 100.0f;
    oc->accumSpeedKmhOld = 50.0f;
    oc->engineUseSeconds = 7200.0f;
    // The level raises its write-back as it saves; the trip computer fills its part of the record.
    game::TruckSaveData& record = *vehicle->saveData;
    game::LevelManager::onWriteBackTruck.Invoke(*vehicle, record);
    ASSERT_NE(record.oCData, nullptr);
    EXPECT_DOUBLE_EQ(record.oCData->totalOdometer, 1234.5);
    EXPECT_DOUBLE_EQ(record.oCData->partialOdometer, 56.7);
    // This drive's 100 and the 50 carried over from earlier are saved as one sum.
    EXPECT_FLOAT_EQ(record.oCData->accumSpeedKmh, 150.0f) << "the whole trip's speed integral";
    EXPECT_FLOAT_EQ(record.oCData->engineUseSeconds, 7200.0f);

    // The next drive's computer starts from it.
    oc->totalOdometer = 0.0;
    oc->LoadPP();
    EXPECT_DOUBLE_EQ(oc->totalOdometer, 1234.5);
    // The loaded trip lands in the Old fields, which hold what earlier drives brought in.
    EXPECT_DOUBLE_EQ(oc->parcialOdometerOld, 56.7);
    EXPECT_FLOAT_EQ(oc->accumSpeedKmhOld, 150.0f);
}
