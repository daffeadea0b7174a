// The cab's dashboard on a catalogue truck: the needles follow the engine and the speed with the key on
// and fall back with it off, the lamps repeat the truck's lamp channels and light on its warnings, and
// the blink rhythms keep their phase length.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "game/data/DataCatalogue.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/CuentaKilometros.h"
#include "game/presentation/PresentationRegistration.h"
#include "game/presentation/VehicleLights.h"
#include "game/presentation/VehicleSound.h"
#include "game/world/DayCycle.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

using game::CabDashboard;
using game::LightStatus;

namespace {

// Spawns a catalogue truck with the presentation registered and compares its dashboard with the
// state of the engine, brakes, lights and clock. Registration comes before the fixture's own
// set-up and is undone after its tear-down, so it covers the truck's whole life. Most tests change
// the truck or its input, run frames and read the needle values or lamps that result. The warning
// rules are tested by calling Process directly on readings written by hand, so that no simulated
// frame can change them in between.
class Dashboard : public TruckOnGround {
  protected:
    void SetUp() override {
        game::RegisterPresentation();
        TruckOnGround::SetUp();
        ASSERT_NE(Spawn("Kordane_K420"), nullptr);
        cab = vehicle->GetComponent<game::Cockpit>();
        ASSERT_NE(cab, nullptr);
    }
    void TearDown() override {
        TruckOnGround::TearDown();
        game::UnregisterPresentation();
    }
    CabDashboard& Dash() { return cab->instruments; }
    float NeedleAngle(const game::DashboardNeedle& n) { return n.pivot->localEulerAngles().z; }
    // Turns an angle of 0 to 360 into one of -180 to 180, so a needle that passes zero does not
    // seem to jump: 350 becomes -10 and 225 becomes -135, while 180 stays as it is.
    static float Wrap(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

    game::Cockpit* cab = nullptr;
};

}  // namespace

TEST_F(Dashboard, TheNeedlesFollowTheEngineAndTheSpeedOnlyWithTheKey) {
    ASSERT_NE(Dash().speed.pivot.get(), nullptr) << "the binnacle carries live needles";
    ASSERT_NE(Dash().rpm.pivot.get(), nullptr);
    // Read before the engine starts, while the needle still lies on its stop.
    const float rest = Wrap(NeedleAngle(Dash().rpm));
    ASSERT_TRUE(StartEngine());
    Seconds(1.0f);
    // The tolerance grows with the dashboard's own vibration setting, so a stronger shake of the
    // needle does not fail the test.
    EXPECT_NEAR(Dash().rpm.value, vehicle->engine.RPM(), Dash().arrowRPMRalentiVibration + 1.0f);
    EXPECT_NE(Wrap(NeedleAngle(Dash().rpm)), rest) << "the rev counter rose from its stop";
    SelectForward();
    ASSERT_TRUE(AccelerateTo(30.0f));
    Frames(1);
    EXPECT_NEAR(Dash().speed.value, vehicle->kmhRigidbody, 2.5f) << "the speed needle keeps up at 100 km/h/s";
    const float at30 = Wrap(NeedleAngle(Dash().speed));
    // The dial spreads 125 km/h over 270 degrees, and the angle falls as the speed rises. At 30
    // km/h that is 225 - 64.8 = 160.2 degrees. The 5 degrees allowed are worth about 2.3 km/h.
    EXPECT_NEAR(at30, 225.0f - 30.0f * 270.0f / 125.0f, 5.0f);

    // Key off: the needles fall at their rates, the speed one at 100 km/h per second.
    vehicle->engine.TurnContactOff();
    const float before = Dash().speed.value;
    Frames(5);
    // The needle falls at a fixed rate, not by a share of what is left, and stops at zero. From 30
    // km/h it needs 0.3 s, so the two seconds below are ample.
    EXPECT_NEAR(Dash().speed.value, std::max(before - 5 * kDt * 100.0f, 0.0f), 0.5f);
    Seconds(2.0f);
    // Compared as exact values: a needle that only crept towards its stop would fail here.
    EXPECT_FLOAT_EQ(Dash().rpm.value, 0.0f);
    EXPECT_FLOAT_EQ(Dash().speed.value, 0.0f);
}

TEST_F(Dashboard, TheLampsRepeatTheLampChannelsAndTheWarnings) {
    auto* lights = vehicle->GetComponent<game::VehicleLights>();
    lights->SliderLightSwitch(LightStatus::Hi);
    Frames(1);
    EXPECT_TRUE(Dash().IsLampLit(CabDashboard::kPosition)) << "without the key";
    EXPECT_TRUE(Dash().IsLampLit(CabDashboard::kHighBeam));
    EXPECT_FALSE(Dash().IsLampLit(CabDashboard::kLowBeam));
    // The lit state has to reach the renderer too, since that is what makes the lamp visible.
    EXPECT_TRUE(Dash().lamps[CabDashboard::kHighBeam].mesh->enabled());

    // Key on, engine off: the bulb check lights the oil, battery and air lamps.
    input->Press(Request::StartEngine);
    Seconds(1.0f);
    ASSERT_TRUE(vehicle->engine.isContactOn);
    EXPECT_TRUE(Dash().IsLampLit(CabDashboard::kOilPressure));
    EXPECT_TRUE(Dash().IsLampLit(CabDashboard::kBattery));
    vehicle->brake.isParkBrakeActive = true;
    vehicle->chasis.fuelLeft = 10.0f;
    Frames(1);
    EXPECT_TRUE(Dash().IsLampLit(CabDashboard::kParkBrake));
    EXPECT_TRUE(Dash().IsLampLit(CabDashboard::kFuelLow));

    // Hazards: both arrows and the hazard lamp blink with the indicator channels.
    lights->TurnLightChangeState(LightStatus::Beacon);
    // The test does not know where in its rhythm the blinker starts, so it waits for a lit phase.
    // The frame after it lets the dashboard copy the channel, and the lamps are read before the
    // phase can end.
    ASSERT_TRUE(RunUntil([&] { return lights->IsOn(game::VehicleLights::kTurnLeft); }, 2.0f));
    Frames(1);
    EXPECT_TRUE(Dash().IsLampLit(CabDashboard::kTurnLeft));
    EXPECT_TRUE(Dash().IsLampLit(CabDashboard::kTurnRight));
    EXPECT_TRUE(Dash().IsLampLit(CabDashboard::kHazard));

    // Key off: the lamps that need it go dark; the repeaters stay.
    vehicle->engine.TurnContactOff();
    Frames(1);
    EXPECT_FALSE(Dash().IsLampLit(CabDashboard::kParkBrake));
    EXPECT_FALSE(Dash().IsLampLit(CabDashboard::kOilPressure));
    EXPECT_TRUE(Dash().IsLampLit(CabDashboard::kHighBeam));
}

TEST_F(Dashboard, EachBlinkPhaseLastsOneOverItsSpeed) {
    cab->blink2Speed = 2.5f;  // 0.4 s a phase
    // Waits for the dark phase first and then for the lit one, so the count starts at the
    // beginning of a phase. Starting in the middle of one would count too few frames.
    ASSERT_TRUE(RunUntil([&] { return !cab->blink2On; }, 1.0f));
    ASSERT_TRUE(RunUntil([&] { return cab->blink2On; }, 1.0f));
    int frames = 0;
    // The limit of 100 frames ends the loop if the blinker never goes dark; the check below then
    // fails instead of the test hanging.
    while (cab->blink2On && frames < 100) {
        Frames(1);
        ++frames;
    }
    // A phase can only be seen to end on a whole frame, hence the tolerance of one frame, plus a
    // little for rounding.
    EXPECT_NEAR(frames * kDt, 0.4f, kDt + 1e-4f);
}

TEST_F(Dashboard, TheSmallGaugesFollowTheirReadingsAndRestWithTheKeyOff) {
    for (game::DashboardNeedle* n : Dash().Needles()) ASSERT_NE(n->pivot.get(), nullptr);
    ASSERT_TRUE(StartEngine());
    // The needles move at limited rates, so they need time to reach their readings before the two
    // are compared.
    Seconds(6.0f);
    const game::Engine& e = vehicle->engine;
    struct Reading {
        const char* name;
        // The needle is held by reference but the reading beside it is a copy, so the table must
        // be filled after the wait. No frame may run between filling it and comparing, or the two
        // would belong to different moments.
        const game::DashboardNeedle& needle;
        float truth, tolerance;
    };
    const Reading readings[] = {
        {"coolant", Dash().waterTemp, e.refrigerantTemp, 1.0f},
        {"oil pressure", Dash().oilPress, e.lubricantPress, 0.2f},
        {"oil temperature", Dash().oilTemp, e.lubricantTemp, 1.0f},
        {"gearbox oil", Dash().transmTemp, vehicle->gearBox.oilTemp, 1.0f},
        {"battery", Dash().battVolts, vehicle->battery.tension, 0.5f},
        {"ammeter", Dash().battAmps, vehicle->battery.chargeVsConsumeCurrent, 2.0f},
        {"air, circuit 1", Dash().brakeAir1, vehicle->brake.airPressTank1, 1.0f},
        {"air, circuit 2", Dash().brakeAir2, vehicle->brake.airPressTank2, 1.0f},
        {"rear axle load", Dash().suspLoad, vehicle->chasis.rearAxleSupportedWeight, 50.0f},
    };
    for (const Reading& r : readings) EXPECT_NEAR(r.needle.value, r.truth, r.tolerance) << r.name;
    EXPECT_GT(Dash().suspLoad.value, 1000.0f) << "the tractor's rear axles carry its weight";
    // Uses the raw angle of 0 to 360, where dropping below 180 shows that the needle has left its
    // stop.
    EXPECT_LT(NeedleAngle(Dash().battVolts), 180.0f) << "the battery needle left its stop";
    EXPECT_LT(NeedleAngle(Dash().suspLoad), 180.0f) << "the load needle left its stop";
    // The brake's gauge rises with the pedal.
    input->held.brakeInput = 1.0f;
    Seconds(0.5f);
    EXPECT_GT(Dash().brakeApp.value, 0.0f);
    input->held.brakeInput = 0.0f;
    vehicle->engine.TurnContactOff();
    Seconds(8.0f);
    // The list leaves out the ammeter and the two air circuit needles, so nothing is claimed here
    // about where those come to rest.
    for (const game::DashboardNeedle* n : {&Dash().waterTemp, &Dash().oilPress, &Dash().brakeAir,
                                           &Dash().battVolts, &Dash().oilTemp, &Dash().transmTemp,
                                           &Dash().brakeApp, &Dash().suspLoad})
        EXPECT_NEAR(n->value, 0.0f, 0.05f);
}

// The clock's hands keep the day's time, key or not: twelve upright, turning clockwise.
TEST_F(Dashboard, TheClockShowsTheTimeOfDay) {
    auto* day = engine::GameObject::Create("DayCycle")->AddComponent<game::DayCycle>();
    day->currentTime = 15.5f;
    Frames(2);
    // The hour hand counts in twelves, so 15.5 gives 3.5, and the half hour left over gives 30
    // minutes.
    EXPECT_NEAR(Dash().hours.value, 3.5f, 1e-3f);
    EXPECT_NEAR(Dash().minutes.value, 30.0f, 1e-3f);
    const auto hand = [](const game::DashboardNeedle& n) {
        // The needle points along its local x axis, so turning that axis by the pivot's rotation
        // gives the tip.
        const engine::Vector3 tip = n.pivot->localRotation() * engine::Vector3::right();
        // The arguments are swapped from the usual y, x. That puts zero at the top and makes
        // angles grow clockwise, as on a clock.
        return std::atan2(tip.x, tip.y) * engine::Mathf::Rad2Deg;  // degrees clockwise from twelve
    };
    // An hour is 30 degrees, so 3.5 hours stand at 105.
    EXPECT_NEAR(hand(Dash().hours), 105.0f, 0.5f);
    // Straight down can come out as 180 or as -180, depending on rounding, so the sign is dropped.
    EXPECT_NEAR(std::fabs(hand(Dash().minutes)), 180.0f, 0.5f);
}

// Every truck model of the catalogue carries each needle its dashboard's feed drives, and the
// odometer's drums.
TEST_F(Dashboard, EveryTruckModelCarriesEveryNeedleItsFeedDrives) {
    for (const game::TruckSpecs* specs : game::DataCatalogue::All<game::TruckSpecs>()) {
        SCOPED_TRACE(specs->name());
        ResetGround();
        ASSERT_NE(Spawn(specs->name()), nullptr);
        // The cockpit is fetched anew for each truck. The fixture's cab was set for the truck
        // spawned in SetUp and is not updated here, so Dash() would not read the model under test.
        auto* model = vehicle->GetComponent<game::Cockpit>();
        ASSERT_NE(model, nullptr);
        std::set<const engine::Transform*> pivots;
        for (game::DashboardNeedle* n : model->instruments.Needles()) {
            ASSERT_NE(n->pivot.get(), nullptr);
            EXPECT_TRUE(n->pivot->gameObject()->activeInHierarchy());
            // Two needles that shared a pivot would fall together in the set and leave it smaller
            // than kNeedleCount.
            pivots.insert(n->pivot.get());
        }
        EXPECT_EQ(pivots.size(), std::size_t(CabDashboard::kNeedleCount)) << "a needle of its own for each";
        const auto* odometer = vehicle->GetComponentInChildren<game::CuentaKilometros>(true);
        ASSERT_NE(odometer, nullptr);
        for (const auto& drum : odometer->ruedaDeDigito) EXPECT_NE(drum.get(), nullptr);
    }
}

// The gauges' merged marks and faces are as fine as the needles: drawn from the seat, not from the
// chase view, where they would be a few pixels behind the cab's back wall.
TEST_F(Dashboard, TheGaugesFineDetailIsDrawnOnlyNearTheBinnacle) {
    engine::Transform* seat = nullptr;
    engine::Renderer* faces = nullptr;
    for (engine::Transform* t : vehicle->GetComponentsInChildren<engine::Transform>(true)) {
        if (t->gameObject()->name() == "CameraCockpit") seat = t;
        if (t->gameObject()->name() == CabDashboard::kFacesName) faces = t->gameObject()->GetComponent<engine::Renderer>();
    }
    ASSERT_NE(seat, nullptr);
    ASSERT_NE(faces, nullptr);
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->AddComponent<engine::Camera>()->SetFieldOfView(55.0f);
    struct Case {
        const char* where;
        engine::Vector3 at;
        bool drawn;
    };
    const Case cases[] = {{"from the seat", seat->position(), true},
                          {"from the chase view", vehicle->transform()->TransformPoint({0, 5, -13}), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        eye->transform()->SetPosition(c.at);
        // The camera faces the dials from both places, so their absence from the chase view is not
        // due to it looking elsewhere.
        eye->transform()->LookAt(faces->bounds().center);
        Frames(1);
        int marks = 0, dials = 0;
        // This is the list of the last view drawn, so the frame has to run after the camera was
        // moved and before the list is read.
        for (const engine::DrawItem& item : engine::SceneRenderer::lastView().opaque) {
            if (!item.renderer) continue;
            const std::string& name = item.renderer->gameObject()->name();
            marks += name == CabDashboard::kMarksName ? 1 : 0;
            dials += name == CabDashboard::kFacesName ? 1 : 0;
        }
        EXPECT_EQ(marks > 0, c.drawn);
        EXPECT_EQ(dials > 0, c.drawn);
    }
    engine::Object::DestroyImmediate(eye);
}

TEST_F(Dashboard, WarningLampsFollowTheirRulesAndOnlyRealWarningsSound) {
    // Lamps without a picture are not driven: give the ones under test one.
    for (int n : {CabDashboard::kOilPressLow, CabDashboard::kOilPressOk, CabDashboard::kCoolantWarm,
                  CabDashboard::kCoolantHigh}) {
        auto* go = engine::GameObject::Create("TestLamp");
        Dash().lamps[static_cast<size_t>(n)].mesh = go->AddComponent<engine::MeshRenderer>();
    }
    ASSERT_TRUE(StartEngine());
    game::Engine& engine = vehicle->engine;
    struct Case {
        float oilPress, coolant;
        std::vector<int> lit, dark;
    };
    // The values fall in different bands. At 1.0 bar neither the low nor the good pressure lamp is
    // lit, at 3.0 the good one is, and at 0.5 two low pressure lamps light together. Coolant at 85
    // lights only the warm lamp and at 95 only the high one, while at 100.5 the high and hot lamps
    // are both lit.
    const Case cases[] = {
        {1.0f,
         95.0f,
         {CabDashboard::kCoolantHigh},
         {CabDashboard::kOilPressure, CabDashboard::kOilPressLow, CabDashboard::kOilPressOk,
          CabDashboard::kCoolantWarm, CabDashboard::kCoolantHot}},
        {3.0f,
         100.5f,
         {CabDashboard::kOilPressOk, CabDashboard::kCoolantHot, CabDashboard::kCoolantHigh},
         {CabDashboard::kOilPressLow}},
        {0.5f,
         85.0f,
         {CabDashboard::kOilPressure, CabDashboard::kOilPressLow, CabDashboard::kCoolantWarm},
         {CabDashboard::kCoolantHot, CabDashboard::kCoolantHigh}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.oilPress) + " bar, " + std::to_string(c.coolant) + " °C");
        engine.lubricantPress = c.oilPress;
        engine.refrigerantTemp = c.coolant;
        Dash().Process(*vehicle, nullptr, true, kDt);
        for (int n : c.lit) EXPECT_TRUE(Dash().IsLampLit(n)) << "lamp " << n;
        for (int n : c.dark) EXPECT_FALSE(Dash().IsLampLit(n)) << "lamp " << n;
        // Only the coolant decides this alarm: 100.5 sets it off, while the low oil pressure of
        // the last case lights its lamps without a beep.
        EXPECT_EQ(Dash().isIntermittentAlarmOn, c.coolant > 100.0f) << "the overheat beeps";
    }
    // The bulb check lights the low-air lamp without its buzzer; low air itself buzzes and brings
    // the display's air page forward once per lighting.
    vehicle->brake.airPressTank1 = vehicle->brake.airPressTank2 = 2.0f;
    Dash().isBootFinish = true;
    Dash().Process(*vehicle, nullptr, true, kDt);
    EXPECT_TRUE(Dash().IsLampLit(CabDashboard::kAirLow));
    EXPECT_TRUE(Dash().isContinuousAlarmOn);
    // Kept in a local because the next Process call overwrites the request. The lamp stays lit
    // then, and as nothing new has come on, the request goes back to -1.
    const int airPage = Dash().requestedOCScreen;
    EXPECT_GT(airPage, 0);
    Dash().Process(*vehicle, nullptr, true, kDt);
    EXPECT_EQ(Dash().requestedOCScreen, -1) << "once per lighting";
    vehicle->brake.airPressTank1 = vehicle->brake.airPressTank2 = 8.0f;
    // The pressure is already back at 8, so the lamp is lit for the bulb check alone. The buzzer
    // must therefore follow the cause of the lamp and not its lit state.
    engine.isOn = false;  // the bulb check lights the lamp again, without a warning
    Dash().Process(*vehicle, nullptr, true, kDt);
    EXPECT_TRUE(Dash().IsLampLit(CabDashboard::kAirLow));
    EXPECT_FALSE(Dash().isContinuousAlarmOn);
}

TEST_F(Dashboard, LowAirBuzzesThroughTheTrucksSoundUntilTheKeyGoesOff) {
    auto* sound = vehicle->GetComponent<game::VehicleSound>();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(StartEngine());
    vehicle->engine.isOn = false;  // no compressor: the air stays where it is put
    vehicle->brake.airPressTank1 = vehicle->brake.airPressTank2 = 1.0f;
    // Whole frames are run here, not Process alone, because the alarm has to travel from the
    // dashboard to the truck's sound component.
    Frames(2);
    ASSERT_NE(sound->continuousAlarm.get(), nullptr);
    EXPECT_TRUE(sound->continuousAlarm->isPlaying());
    // The tanks are still at 1.0, so the silence comes from the key and not from recovered air.
    vehicle->engine.TurnContactOff();
    Frames(2);
    EXPECT_FALSE(sound->continuousAlarm->isPlaying());
}
