/*
 * Checks how the gearbox builds its table of ratios and moves along it, then how shifts depend on
 * the engine, the clutch, air pressure, the input and wear. Build() turns the specs into
 * globalGearsRatios, and currentGlobalGear runs from -1 for reverse through 0 for neutral to 1 and
 * up along that table. With two ranges, low and high alternate, so odd entries are low and
 * currentGear numbers the pair. A running engine lets a gear in only with the clutch pressed, so
 * tests that just need a gear shift before RunEngineAt or set clutchForTorque to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PowertrainFixture.h"

using game::AutoGearBoxSelection;
using game::GearboxMode;
using game::GearBoxRelation;

namespace {

// Shifts up from wherever the box stands and lists the ratio after each step, so from neutral it
// returns the whole forward table. The limit of 10 ends the loop even if isInLastGear is never
// set. In reverse that flag is set too, and the list would come back empty.
std::vector<float> Visited(game::GearBox& box) {
    std::vector<float> ratios;
    for (int i = 0; i < 10 && !box.isInLastGear; ++i) {
        box.GearUp();
        ratios.push_back(box.currentRatio);
    }
    return ratios;
}

}  // namespace

TEST_F(PowertrainTest, LowAndHighRangesInterleaveIntoOneTable) {
    gearBoxSpecs.gearsRatioLo = {12.0f, 8.0f};
    gearBoxSpecs.gearsRatioHi = {9.0f, 6.0f};
    Build();
    EXPECT_TRUE(gearBox.hasLoGears);
    EXPECT_EQ(gearBox.globalGearsRatios, (std::vector<float>{12.0f, 9.0f, 8.0f, 6.0f}));
    EXPECT_EQ(gearBox.relation, GearBoxRelation::Lo);  // a truck with a range starts low

    gearBox.mode = GearboxMode::Secuential;
    EXPECT_EQ(Visited(gearBox), (std::vector<float>{12.0f, 9.0f, 8.0f, 6.0f}));
    EXPECT_EQ(gearBox.currentGlobalGear, 4);
    EXPECT_EQ(gearBox.currentGear, 2);
    EXPECT_EQ(gearBox.relation, GearBoxRelation::Hi);
    gearBox.GearUp();  // already in the last gear
    EXPECT_EQ(gearBox.currentGlobalGear, 4);
    // In this mode the number counts along the whole table, so 3 is the entry 8.0: second pair,
    // low range. In mode H the number is the stick position, and 2 reaches that same 8.0 while the
    // range is low.
    gearBox.SwitchToGear(3);
    EXPECT_EQ(gearBox.relation, GearBoxRelation::Lo);
    EXPECT_EQ(gearBox.currentGear, 2);
}

TEST_F(PowertrainTest, TwoSpeedAxleMakesTheLowRange) {
    differentialSpecs.ratio = 4.0f;
    differentialSpecs.ratioLo = 6.0f;
    gearBoxSpecs.gearsRatioHi = {10.0f, 5.0f};
    gearBoxSpecs.reverseGearRatio = -8.0f;
    Build();
    EXPECT_TRUE(gearBox.differentialHasLow);
    EXPECT_TRUE(gearBox.hasLoGears);
    // The axle's low ratio over its final one, 6 / 4 = 1.5, is multiplied into the gears: 10 also
    // gives 15, 5 also gives 7.5, and reverse goes from -8 to -12. The box has no low gears of its
    // own, so GearsLoQty() stays 0 although hasLoGears is true.
    EXPECT_FLOAT_EQ(gearBox.differentialLowMultiplier, 1.5f);
    EXPECT_EQ(gearBox.globalGearsRatios, (std::vector<float>{15.0f, 10.0f, 7.5f, 5.0f}));
    EXPECT_FLOAT_EQ(gearBox.reverseGearRatio, -12.0f);
    EXPECT_EQ(gearBox.GearsLoQty(), 0);
}

// Ranges that do not pair up would index past the shorter list: the low range is refused at load.
TEST_F(PowertrainTest, RangesOfDifferentLengthsAreRefusedAtLoad) {
    gearBoxSpecs.gearsRatioLo = {12.0f, 8.0f, 5.0f};
    gearBoxSpecs.gearsRatioHi = {9.0f, 6.0f};
    // The capture has to exist before Build(), since the error is logged while the specs are
    // loaded.
    engine::LogCapture log;
    Build();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ranges must pair up"), 1);
    EXPECT_FALSE(gearBox.hasLoGears);
    EXPECT_EQ(gearBox.relation, GearBoxRelation::Hi);
    EXPECT_EQ(gearBox.globalGearsRatios, (std::vector<float>{9.0f, 6.0f}));
    EXPECT_EQ(Visited(gearBox), (std::vector<float>{9.0f, 6.0f}));
    // The table ends at 2, so a request for 5 must leave the index where it is.
    gearBox.SwitchToGear(5);  // no such gear
    EXPECT_EQ(gearBox.currentGlobalGear, 2);
}

TEST_F(PowertrainTest, StepsRunFromReverseThroughNeutralToTheTopGear) {
    Build();
    gearBox.GearDown();
    EXPECT_TRUE(gearBox.isInReverse);
    // The flag is set at both ends of the travel, so alone it does not mean the top gear.
    EXPECT_TRUE(gearBox.isInLastGear);
    EXPECT_FLOAT_EQ(gearBox.currentRatio, -10.0f);
    gearBox.GearDown();  // nothing below reverse
    EXPECT_EQ(gearBox.currentGlobalGear, -1);
    gearBox.GearUp();
    EXPECT_TRUE(gearBox.isInDeathPoint);
    EXPECT_FLOAT_EQ(gearBox.currentRatio, 0.0f);
    gearBox.GearUp();
    EXPECT_TRUE(gearBox.isInFirstGear);
    EXPECT_FLOAT_EQ(gearBox.currentRatio, 10.0f);
}

TEST_F(PowertrainTest, ReverseTakesTheHighRangeAndForwardReturnsToLow) {
    gearBoxSpecs.gearsRatioLo = {12.0f, 8.0f};
    gearBoxSpecs.gearsRatioHi = {9.0f, 6.0f};
    Build();
    gearBox.mode = GearboxMode::H;
    // Reverse moves the box to the high range although it started low. Going forward has to undo
    // that, or position 1 would give 9 instead of 12.
    gearBox.SwitchToGear(-1);
    EXPECT_EQ(gearBox.relation, GearBoxRelation::Hi);
    gearBox.SwitchToGear(1);
    EXPECT_EQ(gearBox.relation, GearBoxRelation::Lo);
    EXPECT_FLOAT_EQ(gearBox.currentRatio, 12.0f);
    EXPECT_EQ(gearBox.currentGlobalGear, 1);
}

// With the engine running a gear goes in only with the clutch pressed; neutral always does.
TEST_F(PowertrainTest, ShiftWithoutClutchIsRefusedWithGrindAndWear) {
    Build();
    gearBox.SwitchToGear(2);  // engine off: any gear goes in
    EXPECT_EQ(gearBox.currentGlobalGear, 2);
    RunEngineAt(900);
    // 1 is a fully coupled clutch and 0 a pressed one, so this shift has to be refused, and the
    // refusal itself costs hours of use.
    clutch.clutchForTorque = 1.0f;
    const float wearBefore = gearBox.useHs;
    gearBox.SwitchToGear(3);
    EXPECT_EQ(gearBox.currentGlobalGear, 2);
    EXPECT_TRUE(gearBox.isMissedClutchSwitch);
    EXPECT_FLOAT_EQ(gearBox.useHs,
                    wearBefore + game::WearingPart::UseHours(game::GearBox::kMissedShiftHoursOfUse));
    EXPECT_EQ(services.Count("MissedClutch"), 1);
    // Neutral goes in with the clutch still coupled and clears the flag, which therefore tells
    // only about the latest attempt.
    gearBox.SwitchToGear(0);
    EXPECT_TRUE(gearBox.isInDeathPoint);
    EXPECT_FALSE(gearBox.isMissedClutchSwitch);
    clutch.clutchForTorque = 0.0f;
    gearBox.SwitchToGear(1);
    EXPECT_EQ(gearBox.currentGlobalGear, 1);

    // A slipping clutch refuses even pressed, and says so.
    engine::LogCapture log;
    // The clutch is still pressed from the shift before, so only isFailing can be the cause of
    // this refusal.
    clutch.isFailing = true;
    gearBox.SwitchToGear(2);
    EXPECT_EQ(gearBox.currentGlobalGear, 1);
    EXPECT_TRUE(log.Contains("[Gearbox] Cluth Fail."));
    EXPECT_EQ(services.messages, (std::vector<std::string>{"clutch_faulty"}));
}

// An H shifter on a device: each held stick position engages its gear once the clutch is down.
TEST_F(PowertrainTest, ManualUpShiftsFollowTheStickWithTheClutch) {
    Build();
    truck.inputs.gearboxMode = GearboxMode::H;
    truck.inputs.inputMode = game::ControllerMode::External;
    RunEngineAt(900);
    // One frame in order: the gearbox reads its input, then the assist, then the powertrain steps.
    // The gearbox comes first, so the test allows the pedal a frame to move the clutch before it
    // expects a shift. The engine is kept on because a stopped one would accept any gear and hide
    // the refusal.
    auto frame = [&] {
        gearBox.ProcessInput();
        assist->ProcessInput();
        PowertrainStep();
        engine.isOn = true;  // no stall while the stick moves
    };
    truck.inputs.clutchInput = 1.0f;
    frame();  // the clutch goes down
    truck.inputs.gearPosition_1 = true;
    frame();
    EXPECT_EQ(gearBox.currentGear, 1);
    EXPECT_EQ(gearBox.autoSelection, AutoGearBoxSelection::NotAutomatic);

    truck.inputs.clutchInput = 0.0f;
    frame();
    // The stick changes position with no frame in between; a frame with no position held would put
    // the box in neutral.
    truck.inputs.gearPosition_1 = false;
    truck.inputs.gearPosition_2 = true;
    frame();  // clutch released: refused
    EXPECT_EQ(gearBox.currentGear, 1);
    EXPECT_GE(services.Count("MissedClutch"), 1);

    // Position 2 is still held from the refused attempt, so the stick need not move again: one
    // frame takes the clutch down and the next engages the gear.
    truck.inputs.clutchInput = 1.0f;
    frame();
    frame();
    EXPECT_EQ(gearBox.currentGear, 2);
    EXPECT_FLOAT_EQ(gearBox.currentRatio, 7.0f);

    truck.inputs.gearPosition_2 = false;
    frame();  // no position held: neutral
    EXPECT_TRUE(gearBox.isInDeathPoint);
}

TEST_F(PowertrainTest, TouchInputDoesNotMoveAnHShifter) {
    Build();
    truck.inputs.gearboxMode = GearboxMode::H;
    // The engine is off, so a released clutch could not be what keeps position 3 out; the input
    // mode has to be.
    truck.inputs.inputMode = game::ControllerMode::Touch;
    truck.inputs.gearPosition_3 = true;
    gearBox.ProcessInput();
    EXPECT_TRUE(gearBox.isInDeathPoint);
}

TEST_F(PowertrainTest, RangeSwitchNeedsAirAndAForwardGear) {
    gearBoxSpecs.gearsRatioLo = {12.0f, 8.0f};
    gearBoxSpecs.gearsRatioHi = {9.0f, 6.0f};
    Build();
    gearBox.mode = GearboxMode::H;
    gearBox.SwitchToGear(2);
    EXPECT_FLOAT_EQ(gearBox.currentRatio, 8.0f);

    engine::LogCapture log;
    // 2 is too little air and 8 is enough. The refused switch must leave the range alone and make
    // no "Air" call, which is why a single one is counted at the end.
    brake.SetAirTanksPressure(2.0f);
    gearBox.SwitchRelation();
    EXPECT_TRUE(log.Contains("Low Air Pressure"));
    EXPECT_EQ(gearBox.relation, GearBoxRelation::Lo);

    brake.SetAirTanksPressure(8.0f);
    gearBox.SwitchRelation();
    EXPECT_EQ(gearBox.relation, GearBoxRelation::Hi);
    EXPECT_EQ(gearBox.relationSwitch, GearBoxRelation::Hi);
    EXPECT_FLOAT_EQ(gearBox.currentRatio, 6.0f);  // the same stick position in the other range
    EXPECT_EQ(services.Count("Air"), 1);

    // Reverse has no low range, so the switch is refused here even with full air pressure.
    gearBox.SwitchToGear(-1);
    gearBox.SwitchRelation();
    EXPECT_TRUE(log.Contains("No hay lowReverse"));
}

TEST_F(PowertrainTest, GearboxWearsOnlyInGearWithTheEngineRunningWhileItsOilWearsWithTheWheels) {
    Build();
    // The wheels turn throughout the first two loops, so the oil ages even with the engine off,
    // while useHs has to stay at zero until a gear is in as well.
    truck.motion.tractionAxlesAvgRPM = 100.0f;
    for (int i = 0; i < 10; ++i) gearBox.Process();  // engine off
    EXPECT_FLOAT_EQ(gearBox.useHs, 0.0f);
    EXPECT_GT(gearBox.oilHs, 0.0f);

    RunEngineAt(900);
    for (int i = 0; i < 10; ++i) gearBox.Process();  // neutral
    EXPECT_FLOAT_EQ(gearBox.useHs, 0.0f);
    // The pressed clutch keeps the shift from being refused, which would leave the box in neutral
    // and add the wear of a missed shift.
    clutch.clutchForTorque = 0.0f;
    gearBox.SwitchToGear(1);
    const float afterShift = gearBox.useHs;
    gearBox.Process();
    EXPECT_GT(gearBox.useHs, afterShift);

    gearBox.Damage(30.0f);
    gearBox.Process();
    EXPECT_NEAR(gearBox.GetHealthPercentage(), 70.0f, 0.01f);
    gearBox.DamageOil(30.0f);
    gearBox.DamageOil(30.0f);  // sets, does not add
    // With the wheels still, the next step adds no oil wear and the reading shows the damage
    // alone: 70 %, where two damages added up would give 40 %.
    truck.motion.tractionAxlesAvgRPM = 0.0f;
    gearBox.Process();
    EXPECT_NEAR(gearBox.GetOilHealthPercentage(), 70.0f, 0.01f);
    gearBox.Repair();
    gearBox.Process();
    EXPECT_FLOAT_EQ(gearBox.GetHealthPercentage(), 100.0f);
    EXPECT_EQ(services.Count("Save"), 1);
}

TEST_F(PowertrainTest, AWornGearboxJumpsOutOfGearOnlyWhileDriving) {
    Build();
    gearBox.mode = GearboxMode::H;
    gearBox.SetRandomFailures();
    // The timer is cleared so that the countdown seen below comes from the damage that follows and
    // not from an earlier draw.
    gearBox.wearingPart[game::GearBox::kGearBox].timeToNextFailure = game::WearingPart::kNoFailurePending;
    gearBox.Damage(85.0f);
    gearBox.SwitchToGear(1);
    // 2000 steps are 40 s, longer than the 25 s limit checked below, so a countdown that ran with
    // the engine off would have thrown the gear out by now.
    for (int i = 0; i < 2000; ++i) gearBox.Process();  // engine off: the countdown waits
    EXPECT_EQ(gearBox.currentGear, 1);
    EXPECT_TRUE(gearBox.isActionSaltaElCambioTimerSet);

    RunEngineAt(900);
    int steps = 0;
    // The cap keeps the test from hanging if the gear never jumps out; at 40 s it would then fail
    // the time check.
    while (gearBox.currentGear == 1 && steps < 2000) {
        gearBox.Process();
        ++steps;
    }
    EXPECT_TRUE(gearBox.isInDeathPoint);
    EXPECT_LE(steps * kDt, 25.0f + kDt);
    EXPECT_EQ(services.messages, (std::vector<std::string>{"transmission_fault"}));
}

TEST_F(PowertrainTest, WorkshopPricesOfTheGearbox) {
    options.gearboxesPriceMultiplier = 2.0f;
    options.pricePercentageGearBox = 30;
    options.priceGearboxOilChange = 250;
    options.menuRepairBonus = 20;
    options.pricePercentageClutch = 15;
    Build();
    EXPECT_EQ(gearBox.gearboxPrice, 10000);
    EXPECT_FLOAT_EQ(gearBox.GetPrice(), 3000.0f);
    EXPECT_FLOAT_EQ(gearBox.GetRepairPrice(), 0.0f);
    // A quarter of the health lost costs a quarter of the part's share: 30 % of 10000 is 3000, and
    // 0.25 of that is 750. GetPrice() gives the whole share even for an unworn box.
    gearBox.Damage(25.0f);
    gearBox.Process();
    EXPECT_NEAR(gearBox.GetRepairPrice(), 750.0f, 1.0f);
    EXPECT_FLOAT_EQ(gearBox.GetRepairOilPrice(), 0.0f);
    gearBox.oilHs = game::WearingPart::UseHours(90.0f);
    EXPECT_FLOAT_EQ(gearBox.GetRepairOilPrice(), 0.0f);
    // Due after 100 hours of use on the odometer's clock, counted in model hours.
    gearBox.oilHs = game::WearingPart::UseHours(150.0f);
    EXPECT_FLOAT_EQ(gearBox.GetRepairOilPrice(), 250.0f);
    profile.bonus->discountTaller = true;
    EXPECT_FLOAT_EQ(gearBox.GetRepairOilPrice(), 200.0f);
    // The argument is the share of oil lost, not the level left: 12.5 reads back as 87.5 before
    // rounding.
    gearBox.SetOilLevel(12.5f);
    EXPECT_EQ(gearBox.GetOilLevelPercentage(), 88);  // 87.5 rounds to even
    EXPECT_EQ(gearBox.GetRefillOilPrice(), 12);

    // The clutch is priced from the gearbox: payable as soon as it has any wear.
    EXPECT_FLOAT_EQ(clutch.GetPrice(), 0.0f);
    // Any wear makes the clutch's whole share due, 15 % of 10000 = 1500, and not a part in
    // proportion. The discount switched on above still applies and brings it to 1200.
    clutch.useHs = 0.001f;
    clutch.Process();
    EXPECT_FLOAT_EQ(clutch.GetPrice(), 1200.0f);  // 1500 less the 20 % workshop bonus
}

// A two-speed axle without a final ratio would make the low range infinite (low ratio / 0) and the
// torques NaN: its low range is refused and every value stays finite.
TEST_F(PowertrainTest, AxleWithoutFinalRatioKeepsRatiosAndTorquesFinite) {
    differentialSpecs.ratio = 0.0f;
    differentialSpecs.ratioLo = 6.0f;
    engine::LogCapture log;
    Build();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no final ratio"), 1);
    EXPECT_FALSE(gearBox.hasLoGears);
    for (float ratio : gearBox.globalGearsRatios) EXPECT_TRUE(std::isfinite(ratio));
    EXPECT_TRUE(std::isfinite(gearBox.reverseGearRatio));

    // Reverse is engaged before the engine runs, so no clutch is needed and the steps below really
    // drive through the reverse ratio.
    gearBox.SwitchToGear(-1);
    RunEngineAt(900);
    truck.motion.tractionWheelRPM = -30;
    truck.motion.tractionAxlesAvgRPM = 30.0f;
    for (int i = 0; i < 20; ++i) PowertrainStep();
    EXPECT_TRUE(std::isfinite(engine.motorTorque));
    EXPECT_TRUE(std::isfinite(engine.brakeTorque));
    // Fuel and hours of use are running totals, so a single NaN step would stay in them to the end
    // and be caught here.
    EXPECT_TRUE(std::isfinite(fuelLeft));
    EXPECT_TRUE(std::isfinite(gearBox.useHs));
    EXPECT_TRUE(std::isfinite(gearBox.oilHs));
}
