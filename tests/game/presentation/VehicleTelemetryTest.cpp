// The telemetry panel on a catalogue truck: the figures in kilometres and miles, the page cycle with
// and without cruise control, the oil and overheat warnings' blinking, the job's bonus indicators,
// and the tyre and brake pages.

#include <gtest/gtest.h>

#include "game/data/CurrentJobSaveData.h"
#include "game/data/TruckSaveData.h"
#include "game/presentation/OnboardComputer.h"
#include "game/presentation/PresentationRegistration.h"
#include "game/presentation/VehicleTelemetry.h"
#include "game/world/WeatherManager.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

using game::TelemetryMode;

namespace {

// Joins the truck fixture to the presentation services. A case spawns a truck, takes the panel,
// writes raw values into the truck, the job or the weather, steps the panel and reads back its
// texts and flags.
class Telemetry : public TruckOnGround {
  protected:
    void SetUp() override {
        game::RegisterPresentation();
        TruckOnGround::SetUp();
    }
    void TearDown() override {
        TruckOnGround::TearDown();
        game::UnregisterPresentation();
    }
    // The panel set up for a spawned catalogue truck, as the level's loader would.
    game::VehicleTelemetry& Panel() {
        // Spawn has to come first, since Init reads through vehicle. The initialized check lets a
        // case call this again without setting the panel up anew and losing its state.
        game::VehicleTelemetry* panel = game::VehicleTelemetry::Instance();
        if (!panel->initialized) panel->Init(*vehicle->saveData, *vehicle);
        return *panel;
    }
    // Steps the panel alone (the truck's own step would overwrite what a case sets).
    void Step(game::VehicleTelemetry& panel, float seconds) {
        // The slack absorbs rounding in the summed float. Without it, a sum ending just short of
        // seconds would add one step too many.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kDt) panel.Process(kDt);
    }
};

}  // namespace

TEST_F(Telemetry, SpeedConsumptionRangeAndTemperatureInEachUnit) {
    ASSERT_NE(Spawn("Kordane_K420"), nullptr);
    game::VehicleTelemetry& panel = Panel();
    game::OnboardComputer* oc = vehicle->GetComponent<game::OnboardComputer>();
    ASSERT_NE(oc, nullptr);
    game::WeatherManager* weather = game::WeatherManager::Instance();
    // The inputs stay metric even in the rows for miles; only the expected strings change unit.
    struct Case {
        bool miles;
        float kmh, litresPer100Km, rangeKm, celsius;
        const char *speed, *consume, *consumeUnit, *range, *temperature;
    };
    // Speed is capped at 299 km/h before conversion, so 350 gives 299 × 0.6214 = 185.8, shown as
    // 186. Temperature is converted first and then cut toward zero: -3.7 °C is 25.34 °F, shown as
    // 25, and 21 °C is 69.8 °F, shown as 69. A range of 500 km is 310.7 miles and rounds to 311,
    // while 9999 is shown unconverted in both units.
    const Case cases[] = {
        {false, 100.0f, 30.0f, 500.0f, -3.7f, "100", "30.0", "l/100 km", "500", "-3 Cº"},
        {true, 100.0f, 30.0f, 500.0f, -3.7f, "62", "12.8", "gal/100 mi", "311", "25 Fº"},
        {false, 350.0f, 0.0f, 9999.0f, 21.0f, "299", "0.0", "l/100 km", "9999", "21 Cº"},
        {true, 350.0f, 0.0f, 9999.0f, 21.0f, "186", "0.0", "gal/100 mi", "9999", "69 Fº"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.miles ? "miles " : "km ") + c.speed);
        panel.SetUnits(c.miles);
        vehicle->kmhRigidbody = c.kmh;
        oc->promConsumptionX100km = c.litresPer100Km;
        oc->autonomy = c.rangeKm;
        weather->temperature = c.celsius;
        Step(panel, 4.0f);
        EXPECT_EQ(panel.speedText, c.speed);
        EXPECT_EQ(panel.consumePromText, c.consume);
        EXPECT_EQ(panel.consumePromUnitText, c.consumeUnit);
        EXPECT_EQ(panel.autonomyText, c.range);
        EXPECT_EQ(panel.tempText, c.temperature);
        EXPECT_EQ(panel.speedUnitText, c.miles ? "mph" : "km/h");
    }
}

TEST_F(Telemetry, TheTapCyclesThePagesAndSkipsWhatTheRigDoesNotHave) {
    ASSERT_NE(Spawn("Kordane_K420"), nullptr);
    game::VehicleTelemetry& panel = Panel();
    // No cruise control and no trailer: speed, consumption, range, the truck's two tyre pages.
    const TelemetryMode plain[] = {TelemetryMode::ConsumeProm, TelemetryMode::Autonomy,
                                   TelemetryMode::TireTemp, TelemetryMode::TirePSI,
                                   TelemetryMode::Speedometre};
    // The fifth tap lands on the speed page, which shows that the cycle closes.
    for (TelemetryMode expected : plain) {
        panel.TelemetrySwitch();
        EXPECT_EQ(panel.mode, expected);
    }
    // With cruise control on, the range page leads to the cruise page, which holds a tap for a second.
    Assist().SetIsCruiseControlOn(true);
    panel.SwitchToAutonomy();
    panel.TelemetrySwitch();
    EXPECT_EQ(panel.mode, TelemetryMode::CruiseControl);
    EXPECT_TRUE(panel.cruiseBackground);
    panel.ResetCruiseTimer();
    Step(panel, 0.5f);
    panel.TelemetrySwitch();
    EXPECT_EQ(panel.mode, TelemetryMode::CruiseControl) << "a tap within a second does nothing";
    // This makes 1.1 s since the reset. The refused tap at 0.5 s must not restart the hold: if it
    // did, only 0.6 s would count here and the next tap would be refused too.
    Step(panel, 0.6f);
    panel.TelemetrySwitch();
    EXPECT_EQ(panel.mode, TelemetryMode::TireTemp);
    EXPECT_FALSE(panel.cruiseBackground);
    // A lesson holds the page.
    panel.isSpeedLocked = true;
    panel.TelemetrySwitch();
    EXPECT_EQ(panel.mode, TelemetryMode::TireTemp);
}

TEST_F(Telemetry, WarningsBlinkWhileTheirFaultHoldsAndStayLitAfter) {
    ASSERT_NE(Spawn("Kordane_K420"), nullptr);
    game::VehicleTelemetry& panel = Panel();
    game::Engine& engine = vehicle->engine;
    engine.isOn = engine.isContactOn = true;
    engine.lubricantLevel = 40.0f;
    // 80 °C keeps the overheat warning out of the way, so the oil level of 40 is the fault under
    // test.
    engine.refrigerantTemp = 80.0f;
    panel.Process(kDt);
    ASSERT_TRUE(panel.isOilPressAlarmActive);
    EXPECT_FALSE(panel.oilPressIconShown) << "the blinking starts dark";
    // The two steps of 0.6 s land in opposite phases of the blink: lit after 0.6 s, dark again
    // after 1.2 s.
    Step(panel, 0.6f);
    EXPECT_TRUE(panel.oilPressIconShown);
    Step(panel, 0.6f);
    EXPECT_FALSE(panel.oilPressIconShown) << "the fault holds: another blink";
    engine.lubricantLevel = 60.0f;
    Step(panel, 1.2f);
    EXPECT_FALSE(panel.isOilPressAlarmActive);
    EXPECT_TRUE(panel.oilPressIconShown);

    // The overheat warning starts above 100 °C and stops only at 99 °C or below.
    engine.refrigerantTemp = 100.5f;
    panel.Process(kDt);
    ASSERT_TRUE(panel.isCoolantAlarmActive);
    engine.refrigerantTemp = 99.5f;
    // 99.5 °C lies between the stopping and the starting point, so the alarm outlasts twice the
    // 1.2 s that are enough once the reading is 99 °C. The gap keeps a reading hovering near 100
    // °C from switching the warning on and off.
    Step(panel, 2.4f);
    EXPECT_TRUE(panel.isCoolantAlarmActive);
    engine.refrigerantTemp = 99.0f;
    Step(panel, 1.2f);
    EXPECT_FALSE(panel.isCoolantAlarmActive);
    EXPECT_TRUE(panel.coolantTempIconShown);

    // No new warning starts behind a full-screen panel.
    panel.drivingPanelUp = false;
    engine.lubricantLevel = 10.0f;
    panel.Process(kDt);
    EXPECT_FALSE(panel.isOilPressAlarmActive);
}

TEST_F(Telemetry, TheBonusIndicatorsFollowTheJob) {
    ASSERT_NE(Spawn("Kordane_K420"), nullptr);
    game::VehicleTelemetry& panel = Panel();
    auto job = std::make_shared<game::CurrentJobSaveData>();
    job->acceptedJob = true;
    job->timeLimitSeconds = 3600;
    job->elapsedTimeSeconds = 900.0f;
    // The panel and the case share one job object, so later writes through job reach the panel at
    // its next step.
    panel.currentJob = job;
    panel.DisablePanelBonus();
    EXPECT_TRUE(panel.safeBonusLit && panel.respectBonusLit);
    EXPECT_FALSE(panel.loadBonusLit || panel.unloadBonusLit);
    panel.EnablePanelBonus();
    panel.Process(kDt);
    // The bar shows the share of time left: 1 - 900 / 3600 = 0.75.
    EXPECT_FLOAT_EQ(panel.timeBonusFill, 0.75f);
    job->HasCrashed = true;
    job->hasPerfectParkLoad = true;
    panel.Process(kDt);
    EXPECT_FALSE(panel.safeBonusLit);
    EXPECT_TRUE(panel.respectBonusLit);
    EXPECT_TRUE(panel.loadBonusLit);
    EXPECT_FALSE(panel.unloadBonusLit);
    job->timeLimitSeconds = 0;
    panel.Process(kDt);
    EXPECT_FLOAT_EQ(panel.timeBonusFill, 0.0f) << "a job without a time limit shows an empty bar";
}

TEST_F(Telemetry, TheTyrePagesDrawEachAxleAndTheBrake) {
    ASSERT_NE(Spawn("Kordane_K420"), nullptr);
    game::VehicleTelemetry& panel = Panel();
    const auto& axles = vehicle->chasis.axles;
    // The checks need a front axle and at least one behind it; stopping here also keeps axles[0]
    // within bounds.
    ASSERT_GE(axles.size(), 2u);
    // Every axle has its row; the front one single and without a differential, driven rear ones with.
    for (size_t i = 0; i < axles.size(); ++i) {
        // telemetryID picks the row, and the row's axleID leads back to the axle's index, so the
        // link is checked in both directions.
        const game::TelemetryAxleRow& row = panel.truckRows[static_cast<size_t>(axles[i].telemetryID)];
        EXPECT_TRUE(row.isActive);
        EXPECT_EQ(row.axleID, static_cast<int>(i));
        EXPECT_EQ(row.diff, i != 0 && axles[i].hasTraction);
    }
    EXPECT_FALSE(panel.truckRows[static_cast<size_t>(axles[0].telemetryID)].twinTyres);

    panel.SwitchToTirePSI();
    game::Axle& front = vehicle->chasis.axles[0];
    front.leftWheel.airPressure = 7.6f;
    front.rightWheel.status = game::WheelStatus::SoloLlanta;
    // 130 °C fills half the gauge and 300 °C is capped at full. Both 10 °C and -20 °C give the
    // floor of 0.05, so a cold brake never shows an empty gauge.
    const float brakes[][2] = {{10.0f, 0.05f}, {130.0f, 0.5f}, {300.0f, 1.0f}, {-20.0f, 0.05f}};
    for (const auto& [celsius, fill] : brakes) {
        vehicle->brake.temp = celsius;
        panel.Process(kDt);
        EXPECT_NEAR(panel.truckBrake.fill, fill, 1e-5f) << celsius << " °C";
    }
    // This refers to the live row, not to a copy, so the checks after the page switch below read
    // the new values through it.
    const game::TelemetryAxleRow& row = panel.truckRows[static_cast<size_t>(front.telemetryID)];
    EXPECT_EQ(row.textLeft, "8 PSI");
    EXPECT_EQ(row.leftColor, engine::Color::white());
    EXPECT_EQ(row.rightColor, engine::Color(0, 0, 0, 1)) << "a tyre on its rim is black";

    panel.SwitchToTireTemp();
    front.leftWheel.temperature = 20.0f;
    // With the status back to Normal, the colour follows the temperature instead of the rim's
    // black: 20 °C is the cold end of the scale, 150 °C the hot end.
    front.rightWheel.status = game::WheelStatus::Normal;
    front.rightWheel.temperature = 150.0f;
    panel.Process(kDt);
    EXPECT_EQ(row.textLeft, "20 C");
    EXPECT_FLOAT_EQ(row.tempLeftColorLerp, 0.0f);
    EXPECT_FLOAT_EQ(row.tempRightColorLerp, 1.0f);
    EXPECT_NE(row.leftColor, row.rightColor);
}
