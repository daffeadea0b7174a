// The presentation's stand-ins on a truck of the test ground: they hang on every truck model once
// registered, follow the truck's own events and report back only what the truck asks of them (the
// cab's electrical loads); the truck's timing is its own with or without them.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/OnboardComputer.h"
#include "game/presentation/PresentationRegistration.h"
#include "game/presentation/VehicleLights.h"
#include "game/presentation/VehicleSound.h"
#include "game/presentation/VehicleTelemetry.h"
#include "game/presentation/VehicleVisuals.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

constexpr const char* kTractor = "Kordane_K420";

class TruckPresentation : public TruckOnGround {
  protected:
    void SetUp() override {
        game::RegisterPresentation();
        TruckOnGround::SetUp();
    }
    void TearDown() override {
        TruckOnGround::TearDown();
        game::UnregisterPresentation();
    }

    // Frames the starter turns for an engine without fuel: from the second press of the ignition
    // switch until the start tells the tank is empty, which it does once the starter stops.
    int FramesOfAStarterWithoutFuel() {
        vehicle->chasis.fuelLeft = 0.0f;
        input->Press(Request::StartEngine);
        Seconds(1.0f);
        input->Press(Request::StartEngine);
        Frames(1);
        int frames = 1;
        while (MessagesWith("fuel_out") == 0 && frames < 400) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST_F(TruckPresentation, EveryTruckModelCarriesTheSoundsLooksAndCab) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    EXPECT_NE(vehicle->GetComponent<game::VehicleSound>(), nullptr);
    EXPECT_EQ(vehicle->vehicleSound.get(), vehicle->GetComponent<game::VehicleSound>());
    EXPECT_EQ(vehicle->vehicleVisuals.get(), vehicle->GetComponent<game::VehicleVisuals>());
    EXPECT_NE(vehicle->GetComponent<game::Cockpit>(), nullptr);
    EXPECT_NE(vehicle->GetComponent<game::OnboardComputer>(), nullptr);
    EXPECT_NE(vehicle->GetComponent<game::VehicleLights>(), nullptr);
    const auto* visuals = vehicle->GetComponent<game::VehicleVisuals>();
    // The truck's set-up reached the looks: its own paint copies, and every wheel emitter bound.
    EXPECT_NE(visuals->skins.uniqueBodyMat, nullptr);
    ASSERT_FALSE(visuals->rimSparks.sparks.empty());
    for (const game::Sparks& sparks : visuals->rimSparks.sparks) EXPECT_NE(sparks.wheel, nullptr);

    // Taken off again, the next truck is bare.
    game::UnregisterPresentation();
    ResetGround();
    ASSERT_NE(Spawn(kTractor), nullptr);
    EXPECT_EQ(vehicle->GetComponent<game::VehicleSound>(), nullptr);
    EXPECT_EQ(vehicle->vehicleSound.get(), nullptr);
    EXPECT_EQ(vehicle->vehicleVisuals.get(), nullptr);
}

TEST_F(TruckPresentation, TheTripComputerCountsItsTrucksSlowSteps) {
    vehicle = SpawnTruck(kTractor);
    ASSERT_NE(vehicle, nullptr);
    const auto* computer = vehicle->GetComponent<game::OnboardComputer>();
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->slowSteps, 1) << "the slow step runs once in Init";
    Seconds(3.2f);
    EXPECT_EQ(computer->slowSteps, 4) << "then every second";
}

TEST_F(TruckPresentation, TheSoundHearsTheIgnitionWhileTheStarterKeepsItsOwnTime) {
    LogCapture capture;
    ASSERT_NE(Spawn(kTractor), nullptr);
    auto* sound = vehicle->GetComponent<game::VehicleSound>();
    ASSERT_NE(sound, nullptr);
    input->Press(Request::StartEngine);
    Frames(2);
    EXPECT_TRUE(sound->contactKey->isPlaying()) << "the key";
    EXPECT_FALSE(sound->startEngineAS->isPlaying());
    Seconds(1.0f);
    input->Press(Request::StartEngine);
    Frames(2);
    EXPECT_TRUE(sound->startEngineAS->isPlaying()) << "the starter";
    EXPECT_FALSE(sound->startLowBattAS->isPlaying()) << "on a full battery";
    ASSERT_TRUE(RunUntil([&] { return vehicle->engine.isOn && !vehicle->engine.isStarting; }, 6.0f));
    EXPECT_EQ(capture.Count(LogLevel::Info, "[VehicleSound] not built yet"), 0);

    // The starter turns as long on a truck without any sound: for its own run.
    ResetGround();
    ASSERT_NE(Spawn(kTractor), nullptr);
    const int withSound = FramesOfAStarterWithoutFuel();
    EXPECT_EQ(MessagesWith("fuel_out"), 1);
    game::UnregisterPresentation();
    ResetGround();
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_EQ(vehicle->vehicleSound.get(), nullptr);
    const int silent = FramesOfAStarterWithoutFuel();
    EXPECT_EQ(MessagesWith("fuel_out"), 1);
    EXPECT_EQ(withSound, silent);
    const float run = vehicle->StarterRunLength(game::Battery::StartKind::Normal);
    EXPECT_NEAR(silent * kDt, run, 2.0f * kDt);
}

TEST_F(TruckPresentation, TheCockpitBootsWithTheContactAndItsStereoDrawsOnTheBatteryUntilTheKeyIsOff) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    auto* cockpit = vehicle->GetComponent<game::Cockpit>();
    ASSERT_NE(cockpit, nullptr);
    const game::DigitalData& display = cockpit->dashboard.digitalData;
    EXPECT_FALSE(display.isOn);
    ASSERT_TRUE(StartEngine());
    EXPECT_TRUE(display.isOn);
    // The logo shows for three seconds after the key, then the first page.
    Seconds(game::Cockpit::kLogoSeconds + 0.6f);
    EXPECT_TRUE(display.isBootFinish);
    EXPECT_EQ(display.currentScreen, 1);

    // The stereo's switch acts only above 14 V; switching on undoes an off by hand.
    struct Case {
        float volts;
        bool wasOn, offByHand, request;
        bool on, stillOffByHand;
    };
    const Case cases[] = {
        {14.0f, false, true, true, false, true},   // at exactly 14 V nothing changes
        {13.5f, true, false, false, true, false},  // nor below
        {14.2f, false, true, true, true, false},
        {24.0f, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volts);
        cockpit->dashboard.isStereoApagadoManual = c.offByHand;
        cockpit->SetStereoPower(c.wasOn);
        vehicle->engine.systemTension = c.volts;
        cockpit->TurnStereoOn(c.request);
        EXPECT_EQ(cockpit->dashboard.isStereoOn, c.on);
        EXPECT_EQ(cockpit->dashboard.isStereoApagadoManual, c.stillOffByHand);
        EXPECT_EQ(vehicle->CabLoads().stereoOn, c.on && !c.stillOffByHand);
    }
    cockpit->dashboard.isStereoApagadoManual = true;
    cockpit->SetStereoPower(true);
    EXPECT_FALSE(vehicle->CabLoads().stereoOn) << "switched off by hand, it draws nothing";
    cockpit->dashboard.isStereoApagadoManual = false;
    cockpit->SetStereoPower(true);
    Seconds(0.5f);

    // The key back to off stops the stereo.
    input->Press(Request::StartEngine);
    Seconds(2.0f);
    EXPECT_FALSE(vehicle->engine.isContactOn);
    EXPECT_FALSE(cockpit->dashboard.isStereoOn);
    EXPECT_FALSE(vehicle->CabLoads().stereoOn);
}

TEST_F(TruckPresentation, TheLampsReportTheirDrawToTheBattery) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    auto* lights = vehicle->GetComponent<game::VehicleLights>();
    ASSERT_NE(lights, nullptr);
    EXPECT_TRUE(lights->realTimeLightsSetUp);
    EXPECT_EQ(lights->channelsInitSettings.size(), lights->channels.size());
    using Main = game::ElectricLoads::MainLamps;
    struct Case {
        game::LightStatus status;
        Main load;
    };
    const Case cases[] = {
        {game::LightStatus::Reglamentary, Main::Reglamentary},
        {game::LightStatus::Lo, Main::Lo},
        {game::LightStatus::Hi, Main::Hi},
        {game::LightStatus::Off, Main::Off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        lights->SliderLightSwitch(c.status);
        EXPECT_EQ(vehicle->CabLoads().mainLamps, c.load);
    }
    Frames(2);
    const float dark = vehicle->battery.realTimeConsume;
    lights->SliderLightSwitch(game::LightStatus::Hi);
    lights->FogLightSwitch(0);
    lights->FogLightSwitch(1);
    EXPECT_TRUE(vehicle->CabLoads().frontFogOn);
    EXPECT_FALSE(vehicle->CabLoads().rearFogOn) << "no switch lights the rear fog lamps";
    Frames(2);
    EXPECT_GT(vehicle->battery.realTimeConsume, dark) << "the high beams drain the battery";
}

TEST_F(TruckPresentation, TheTelemetryShowsTheCruisePageWhileCruiseControlHolds) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_TRUE(StartEngine());
    SelectForward();
    ASSERT_TRUE(AccelerateTo(35.0f));
    game::VehicleTelemetry* panel = game::VehicleTelemetry::Instance();
    panel->timerCC = 4.0f;
    Assist().EngageCruiseControl();
    ASSERT_TRUE(Assist().isCruiseControlOn);
    EXPECT_EQ(panel->mode, game::TelemetryMode::CruiseControl);
    EXPECT_NEAR(static_cast<float>(Assist().cruiseControlSpeed), vehicle->speedReadout.speed, 1.0f);
    Assist().EngageCruiseControl();
    EXPECT_FALSE(Assist().isCruiseControlOn);
    EXPECT_EQ(panel->mode, game::TelemetryMode::Speedometre);
    EXPECT_FLOAT_EQ(panel->timerCC, 0.0f);
}
