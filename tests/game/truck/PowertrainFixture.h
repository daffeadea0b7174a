/*
 * Assembles a truck's powertrain from bare parts, without a spawned vehicle, so that a test can
 * step it by hand or through the engine loop. SetUp() fills the assets and the saved record,
 * Build() ties the parts together through one shared context, and PowertrainStep() then moves them
 * on by one step. Build() comes after a test's changes to the assets and before anything that uses
 * the assist or the driver. Requests the parts make of the level end up in a recording object,
 * where a test can count them.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "game/truck/Battery.h"
#include "game/truck/Brake.h"
#include "game/truck/Clutch.h"
#include "game/truck/Differential.h"
#include "game/truck/Engine.h"
#include "game/truck/GearBox.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/PowertrainContext.h"

// Remembers what the powertrain asked of the level.
class RecordingServices : public game::PowertrainServices {
  public:
    std::vector<std::string> calls;
    std::vector<std::string> messages;
    // Set by the test and handed back through TelemetrySpeed(); nothing here works it out from the
    // truck, so it stays at 0 until a test writes it.
    float shownSpeed = 0.0f;
    bool miles = false;

    void PlayMissedClutchSound() override { calls.push_back("MissedClutch"); }
    void PlayMissedClutchSoundFailure() override { calls.push_back("MissedClutchFailure"); }
    void PlaySwitchRelationAirSound() override { calls.push_back("Air"); }
    void PlayCruiseControlBip() override { calls.push_back("Bip"); }
    void SetGearboxButtons() override { calls.push_back("GearboxButtons"); }
    void SwitchBrakeMode() override { calls.push_back("BrakeMode"); }
    void SwitchDriveMode() override { calls.push_back("DriveMode"); }
    void EngageDiffLock() override { calls.push_back("DiffLock"); }
    // Keeps the text id alone. The number, the icon and the duration are dropped, so a test cannot
    // check them here.
    void ShowLiveMessage(std::string_view textId, int, game::LiveMessageIcon, float) override {
        messages.emplace_back(textId);
    }
    float TelemetrySpeed() const override { return shownSpeed; }
    bool TelemetryInMiles() const override { return miles; }
    void SwitchTelemetryToCruiseControl(bool on) override {
        calls.push_back(on ? "CruisePage" : "SpeedPage");
    }
    void SaveLiveTruck() override { calls.push_back("Save"); }

    // Counts exact matches, each comparison adding 0 or 1: after Air, Bip, Air the count of Air is
    // 2, and a name that was never recorded gives 0.
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }
};

// Runs a callback in every physics step and every frame, in the engine loop's order.
class StepDriver : public engine::Behaviour {
  public:
    // Either callback may stay empty: it is tested before the call, so a test sets just the one it
    // needs.
    std::function<void()> fixed;
    std::function<void()> frame;
    void FixedUpdate() override {
        if (fixed) fixed();
    }
    void Update() override {
        if (frame) frame();
    }
};

// A small truck: the powertrain parts over one context, with assets of round numbers. Parts are set
// up in the truck's order; tests change assets or the record before calling Build().
class PowertrainTest : public ::testing::Test {
  protected:
    // Seconds in one step, also passed as the frame time by Frames(): 50 frames make one simulated
    // second.
    static constexpr float kDt = 0.02f;

    game::GameOptions options;
    game::EngineSpecs engineSpecs;
    game::GearBoxSpecs gearBoxSpecs;
    game::DifferentialSpecs differentialSpecs;
    game::ClutchSpecs clutchSpecs;
    game::BattSpecs battSpecs;
    game::TruckSaveData record;
    game::PlayerProfile profile;
    RecordingServices services;
    // The context holds pointers to these three fuel values, so a test can change them after
    // Build() without setting the parts up again.
    float fuelLeft = 300.0f;
    float fuelPremiumLeft = 0.0f;
    float fuelPremiumPercent = 0.0f;

    // Holds addresses of the fixture's own members once Build() has run, so it must not be used
    // beyond the life of the fixture.
    game::PowertrainContext truck;
    game::Engine engine;
    game::Clutch clutch;
    game::Battery battery;
    game::GearBox gearBox;
    game::Differential differential;
    game::Brake brake;
    // These three stay null until Build() creates the object and its components, so
    // PowertrainStep() cannot run before it.
    engine::GameObject* truckObject = nullptr;
    game::PlayerDriveAssist* assist = nullptr;
    StepDriver* driver = nullptr;

    void SetUp() override {
        engine::Runtime::Reset();
        // The lives are all equal and very large beside a test of a few seconds, which keeps wear
        // small; a test that needs visible wear has to lower one.
        options.clutchUL = 100000;
        options.gearBoxUL = 100000;
        options.gearBoxOilUL = 100000;
        options.differentialUL = 100000;
        options.differentialOilUL = 100000;
        options.airFilterUL = 100000;
        options.ringsUL = 100000;
        options.connectingRodsUL = 100000;
        options.waterPumpUL = 100000;
        options.radiatorUL = 100000;
        options.alternatorUL = 100000;
        options.airCompressorUL = 100000;

        // hp 360 leaves the torque points as they are.
        engineSpecs.hp = 360.0f;
        // Both ends carry the same torque, so it does not vary with the revs between 500 and 3000.
        // Idle at 600 and the cut at 2600 both lie inside that range.
        engineSpecs.engineCurve = {{500, 1000.0f}, {3000, 1000.0f}};
        engineSpecs.RPMRalenti = 600;
        engineSpecs.RPMMax = 2500.0f;
        engineSpecs.RPMCut = 2600;
        engineSpecs.minRPMToRun = 300.0f;
        engineSpecs.throttleDelay = 0.0f;
        engineSpecs.throttlePercentToMaxRPM = 100.0f;
        engineSpecs.fuelConsumeFactor = 50.0f;
        engineSpecs.Retention = 1000.0f;
        engineSpecs.engineRPMSmoothTarget = 200.0f;
        engineSpecs.virtualEngineRPMAccel = 0.02f;
        engineSpecs.virtualEngineRetention = 20.0f;
        engineSpecs.virtualEngineRPMCutRetention = 100.0f;
        engineSpecs.virtualEngineRPMSmoothTarget = 200;
        engineSpecs.engineBrakeMultiplier = 2.0f;
        engineSpecs.price = 10000;

        gearBoxSpecs.shiftTime = 0.4f;
        // With the differential at 4, first gear gives 10 x 4 = 40 engine turns per wheel turn and
        // fourth gives 3.5 x 4 = 14. Reverse has the size of first with the sign turned.
        gearBoxSpecs.gearsRatioHi = {10.0f, 7.0f, 5.0f, 3.5f};
        gearBoxSpecs.reverseGearRatio = -10.0f;
        gearBoxSpecs.price = 5000;

        differentialSpecs.ratio = 4.0f;
        differentialSpecs.price = 3000;

        // Straight lines from 0,0 to 1,1: an input of 0.25 gives 0.25, so expected values can be
        // worked out by hand.
        clutchSpecs.curveTorque = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        clutchSpecs.curveRPM = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

        battSpecs.startsUsefulLife = 1000;

        // The sections of the record are shared pointers that start out empty, so each one is made
        // here before its levels are written.
        record.engineData = std::make_shared<game::EngineSaveData>();
        record.engineData->lubricantLevel = 100.0f;
        record.engineData->refrigerantLevel = 100.0f;
        record.gearboxData = std::make_shared<game::GearboxSaveData>();
        record.gearboxData->oilLevel = 100.0f;
        record.differentialData = std::make_shared<game::DifferentialSaveData>();
        record.differentialData->oilLevel = 100.0f;
        record.batteryData = std::make_shared<game::BatterySaveData>();
        record.batteryData->battTension = 24.0f;
        record.clutchData = std::make_shared<game::ClutchSaveData>();
        record.brakeData = std::make_shared<game::BrakeSaveData>();
        record.brakeData->airPressTank1 = 8.0f;
        record.brakeData->airPressTank2 = 8.0f;

        // One steered front axle and one driven rear axle with the hand brake.
        truck.axles = {{true, false, true, 0.0f, 0.0f}, {true, true, false, 0.0f, 0.0f}};
        truck.inputs.inputMode = game::ControllerMode::External;
    }

    // Runs before the fixture's members are destroyed, so the runtime is cleared while the parts
    // the context points to still exist.
    void TearDown() override { engine::Runtime::Reset(); }

    // Sets the parts up as the truck does: differential, engine, battery, gearbox (with the driver
    // assist), clutch, brake.
    void Build() {
        // Every pointer goes in before the first Setup(), since each part is handed the whole
        // context and may reach the others through it.
        truck.engine = &engine;
        truck.clutch = &clutch;
        truck.battery = &battery;
        truck.gearBox = &gearBox;
        truck.differential = &differential;
        truck.brake = &brake;
        truck.options = &options;
        truck.saveData = &record;
        truck.profile = &profile;
        truck.services = &services;
        truck.fuelLeft = &fuelLeft;
        truck.fuelPremiumLeft = &fuelPremiumLeft;
        truck.fuelPremiumPercent = &fuelPremiumPercent;
        truckObject = engine::GameObject::Create("Truck");
        assist = truckObject->AddComponent<game::PlayerDriveAssist>();
        driver = truckObject->AddComponent<StepDriver>();
        truck.driveAssist = assist;
        // Clutch::Setup() takes no asset, unlike the set-up of the engine, battery, gearbox and
        // differential, so the asset is assigned first.
        clutch.specs = &clutchSpecs;
        // Sized before the engine's set-up, with one slot for each record index below
        // kRecordCount.
        engine.wearingPart.resize(game::Engine::kRecordCount);
        differential.Setup(truck, &differentialSpecs);
        engine.Setup(truck, &engineSpecs, nullptr, nullptr);
        battery.Setup(truck, &battSpecs);
        gearBox.Setup(truck, &gearBoxSpecs);
        clutch.Setup(truck);
        brake.Setup(truck);
    }

    // One physics step of the powertrain in the truck's order.
    void PowertrainStep() {
        // The assist goes first because the engine takes its throttle and the brake its pedal
        // value in this same step. The engine is also passed the gearbox before that has had its
        // own turn, so moving a line changes which step's values a part sees.
        assist->Process();
        clutch.Process();
        engine.Process(assist->throttle, gearBox, clutch, differential.Ratio());
        brake.Process(truck.axles, assist->brake, truck.inputs.brakeInput);
        gearBox.Process();
        differential.Process();
        battery.Process();
    }

    // Frames of the engine loop, each with exactly one physics step running `driver->fixed`.
    static void Frames(int n) {
        // The powertrain moves only if the test has put a step, such as PowertrainStep(), into
        // driver->fixed; otherwise the frames pass without it.
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(kDt);
    }

    // Puts the engine in the running state at `rpm`, without its start sequence.
    void RunEngineAt(int rpm) {
        // The engine keeps its revs twice, as a whole number and as a float, and both are set so
        // that they agree. Other state, such as isStarting, is left as it was.
        engine.isContactOn = true;
        engine.isOn = true;
        engine.engineRPM = rpm;
        engine.virtualEngineRPM = static_cast<float>(rpm);
    }
};
