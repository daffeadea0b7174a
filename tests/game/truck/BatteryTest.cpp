/*
 * Steps the truck's battery with chosen engine, trailer and lamp states and checks voltage,
 * consumption, ammeter reading and system voltage against worked figures. Tests change the record
 * or options before Build() where the battery must start from them, then write the state straight
 * into the shared fixture objects and call Process(), which advances one step of kDt. Voltage
 * carries over from step to step, so the rate tests set it again before each measured step. Wear
 * is followed separately, through the count of starts, and feeds back into the charging rate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PowertrainFixture.h"

using game::ElectricLoads;

namespace {

struct DrainCase {
    std::string name;
    bool contact;
    bool cranking;
    ElectricLoads loads;
    bool trailer;
    float drain;  // V/s
    // With the contact on the reading is minus three times the drain, so 0.0035 V/s reads -0.0105;
    // with it off the reading is a flat -10, whatever is lit.
    float ammeter;
};

ElectricLoads Loads(ElectricLoads::MainLamps lamps, bool frontFog = false, bool rearFog = false,
                    bool stereo = false, bool wipers = false) {
    ElectricLoads loads;
    loads.mainLamps = lamps;
    loads.frontFogOn = frontFog;
    loads.rearFogOn = rearFog;
    loads.stereoOn = stereo;
    loads.wipersOn = wipers;
    return loads;
}

}  // namespace

// With the engine stopped every consumer drains the battery at its rate, on top of a self-discharge
// of 0.001 V/s here.
TEST_F(PowertrainTest, BatteryDrainRates) {
    using Lamps = ElectricLoads::MainLamps;
    // The drains add up: 0.001 self-discharge, 0.0025 for the contact, 0.0175 for low beams and
    // 0.04 for the stereo make the 0.061 of the fourth case. Cranking puts 0.4 on top of the
    // contact's 0.0035. Lamps drain with the contact off too.
    const std::vector<DrainCase> cases = {
        {"contact off, nothing on", false, false, Loads(Lamps::Off), false, 0.001f, -10.0f},
        {"contact off, low beams", false, false, Loads(Lamps::Lo), false, 0.0185f, -10.0f},
        {"contact on, nothing on", true, false, Loads(Lamps::Off), false, 0.0035f, -0.0105f},
        {"contact on, low beams and stereo", true, false, Loads(Lamps::Lo, false, false, true), false, 0.061f,
         -0.183f},
        {"contact on, high beams, fogs and wipers with a trailer", true, false,
         Loads(Lamps::Hi, true, true, false, true), true, 0.0825f, -0.2475f},
        {"contact on, position lamps and rear fog solo", true, false, Loads(Lamps::Reglamentary, false, true),
         false, 0.0095f, -0.0285f},
        {"position lamps with a trailer", false, false, Loads(Lamps::Reglamentary), true, 0.007f, -10.0f},
        {"cranking", true, true, Loads(Lamps::Off), false, 0.4035f, -1.2105f},
    };
    Build();
    // A curve flat from 0 to 100 keeps self-discharge at 0.001 wherever it is read, so battery
    // wear cannot shift the expected sums.
    battery.wearingPart.damageableGraph = {
        {"self-discharge", engine::AnimationCurve::Constant(0.0f, 100.0f, 0.001f)}};
    for (const DrainCase& c : cases) {
        SCOPED_TRACE(c.name);
        battery.tension = 24.0f;
        engine.isContactOn = c.contact;
        engine.isStarting = c.cranking;
        truck.electricLoads = c.loads;
        truck.trailerConnected = c.trailer;
        battery.Process();
        EXPECT_NEAR(battery.realTimeConsume, c.drain, 1e-6f);
        EXPECT_NEAR(battery.chargeVsConsumeCurrent, c.ammeter, 1e-5f);
        EXPECT_NEAR(battery.tension, 24.0f - c.drain * kDt, 1e-5f);
        // The system still reads 24 after the step has lowered the battery. Cranking is left out
        // because this figure is not claimed for it.
        if (!c.cranking) {
            EXPECT_FLOAT_EQ(engine.systemTension, 24.0f);
        }
    }
}

// While the engine runs the alternator recovers 8 % of the missing voltage per second at idle, 15 %
// from half the rated speed, half of that for a battery at 20 % health or less.
TEST_F(PowertrainTest, BatteryChargeRates) {
    struct ChargeCase {
        int rpm;
        int starts;  // of 1000 rated: the health
        float rate;  // per second
    };
    // 925 rpm lies midway between idle at 600 and half the rated speed at 1250, so its rate is
    // midway too: 0.08 + 0.5 × 0.07 = 0.115. 800 starts leave exactly 20 % health, which already
    // halves 0.08 to 0.04; 500 starts leave 50 % and cost nothing.
    const std::vector<ChargeCase> cases = {
        {600, 0, 0.08f},  {1250, 0, 0.15f},  {2500, 500, 0.15f},
        {925, 0, 0.115f}, {600, 800, 0.04f}, {1250, 1000, 0.075f},
    };
    Build();
    for (const ChargeCase& c : cases) {
        SCOPED_TRACE(c.rpm);
        RunEngineAt(c.rpm);
        battery.battStarts = c.starts;
        // Health has to be worked out again from the new count before the step, since the charging
        // rate depends on it.
        battery.ProcessInitHealth();
        battery.tension = 20.0f;
        battery.Process();
        // 4 V are missing from 24, so the step adds 4 × rate × kDt.
        EXPECT_NEAR(battery.tension, 20.0f + 4.0f * c.rate * kDt, 1e-5f);
        EXPECT_NEAR(battery.chargeVsConsumeCurrent, 24.0f - battery.tension, 1e-6f);
        EXPECT_FLOAT_EQ(battery.realTimeConsume, 0.0f);
        EXPECT_FLOAT_EQ(engine.systemTension, 25.5f);
    }

    // A dead alternator drains instead, the engine still running.
    engine.alternatorHs = options.alternatorUL / 80.0f;
    // The engine is stepped so that it takes in the alternator's hours before the battery asks for
    // charge.
    engine.Process(0.0f, gearBox, clutch, differential.Ratio());
    truck.electricLoads = Loads(ElectricLoads::MainLamps::Off);
    battery.tension = 20.0f;
    battery.Process();
    EXPECT_LT(battery.tension, 20.0f);
    // Only the contact's 0.0025 is left: the 0.001 self-discharge curve belongs to the drain test
    // and is not set here.
    EXPECT_NEAR(battery.realTimeConsume, 0.0025f, 1e-6f);
}

// Health is the share of rated starts still unused: 250 of 1000 leaves 75 %, and one more start
// takes off 0.1.
TEST_F(PowertrainTest, BatteryHealthFollowsTheStartsMade) {
    record.batteryData->battStarts = 250;
    Build();
    EXPECT_FLOAT_EQ(battery.GetHealthPercentage(), 75.0f);
    battery.ProcessStartEngine();
    EXPECT_EQ(battery.battStarts, 251);
    EXPECT_NEAR(battery.GetHealthPercentage(), 74.9f, 1e-4f);
    battery.battStarts = 1000;
    battery.ProcessInitHealth();
    EXPECT_FLOAT_EQ(battery.GetHealthPercentage(), 0.0f);

    battSpecs.startsUsefulLife = 0;  // a battery rated for no starts is worn out, not a division by zero
    battery.Setup(truck, &battSpecs);
    EXPECT_FLOAT_EQ(battery.GetHealthPercentage(), 0.0f);
}

TEST_F(PowertrainTest, BatteryChargePriceAndTheDrivingSchool) {
    options.priceChargeBatt = 150;
    options.menuRepairBonus = 20;
    Build();
    // 23.5 V is the lowest voltage that costs nothing; just below it the full flat price applies,
    // and the 20 % bonus brings 150 down to 120.
    battery.tension = 23.5f;
    EXPECT_FLOAT_EQ(battery.GetChargePrice(), 0.0f);
    battery.tension = 23.49f;
    EXPECT_FLOAT_EQ(battery.GetChargePrice(), 150.0f);
    profile.bonus->discountTaller = true;
    EXPECT_FLOAT_EQ(battery.GetChargePrice(), 120.0f);
    battery.Recharge();
    EXPECT_FLOAT_EQ(battery.tension, 24.0f);
    EXPECT_EQ(services.Count("Save"), 1);

    truck.isTutorial = true;
    engine.isContactOn = true;
    truck.electricLoads = Loads(ElectricLoads::MainLamps::Hi, true, true, true, true);
    // In the driving school nothing drains: the stereo's 0.04 V/s alone would show over a hundred
    // steps.
    for (int i = 0; i < 100; ++i) battery.Process();
    EXPECT_FLOAT_EQ(battery.tension, 24.0f);
}
