// The truck's and trailer's lamps on the catalogue models: the switches and the per-step rules light the
// right channels, the indicators blink with the cab and cancel themselves, the lamps dim with the
// voltage, the graphics budget takes away real-time lights, colours come from the record, crashed glass
// stays dark until the repair, and a coupled trailer mirrors the truck.

#include <gtest/gtest.h>

#include "game/control/InputManager.h"
#include "game/core/Settings.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/LampChannels.h"
#include "game/presentation/PresentationRegistration.h"
#include "game/presentation/TrailerLights.h"
#include "game/presentation/VehicleLights.h"
#include "game/presentation/VehicleSound.h"
#include "game/truck/MeshDeformDetection.h"
#include "tests/game/trailer/TrailerOnGroundFixture.h"

using game::LightStatus;
using game::VehicleLights;

namespace {

// Each test here spawns the tractor; the rigid is used only by the catalogue test, which walks
// both.
constexpr const char* kTractor = "Kordane_K420";
constexpr const char* kRigid = "Tessaro_Cava_380";

// Lit glass shown and real-time lights on, of one channel.
int LitMeshes(const game::ChannelsLights& channel) {
    int n = 0;
    // A mesh counts by its own active flag, so the state of its parents does not matter. An empty
    // mesh reference stops at the first half of the condition and adds 0.
    for (const game::LightItems& item : channel.items)
        for (const game::LightMeshes& m : item.meshes)
            n += m.mesh.get() && m.mesh->gameObject()->activeSelf();
    return n;
}

// Counts the lights that exist in the lists, whether or not they burn at the moment, so it can be
// read on a truck with its switches off.
int Spots(const std::vector<game::ChannelsLights>& channels, game::RealTimeLightType type) {
    int n = 0;
    for (const game::ChannelsLights& channel : channels)
        for (const game::LightItems& item : channel.items)
            if (item.realTimeLightType == type) n += static_cast<int>(item.spots.size());
    return n;
}

class Lamps : public TrailerOnGround {
  protected:
    // The presentation is registered before the ground is built, and TearDown goes the other way
    // round: the ground first, then the registration. The preset comes last because the settings
    // service belongs to the world that the base set-up makes. Extreme is the one preset in the
    // table further down that gives each lamp type its real-time lights.
    void SetUp() override {
        game::RegisterPresentation();
        TrailerOnGround::SetUp();
        Graphics().UseExtremeSettings();
    }
    void TearDown() override {
        TrailerOnGround::TearDown();
        game::UnregisterPresentation();
    }
    // The settings service of this world, made when the ground was reset.
    static game::GraphicSettings& Graphics() {
        // When the world has no settings service yet, one is created here, so a preset can be
        // chosen before a truck is spawned.
        game::Settings* settings = game::Settings::Existing();
        if (!settings) settings = engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
        return settings->graphics;
    }

    VehicleLights* Lights() { return vehicle->GetComponent<VehicleLights>(); }
    game::Cockpit* Cab() { return vehicle->GetComponent<game::Cockpit>(); }
    // The key to contact, without starting.
    void ContactOn() {
        // A failed ASSERT returns from this helper only, not from the test that called it. A test
        // that must not go on without the contact wraps the call in ASSERT_NO_FATAL_FAILURE.
        input->Press(Request::StartEngine);
        Seconds(1.0f);
        ASSERT_TRUE(vehicle->engine.isContactOn);
    }
    // Steps until the cab's indicator phase is `on`.
    void UntilBlink(bool on) {
        // The phase is read from the cab and not from the lamps, so it can be awaited even where
        // the lamps are expected to stay dark. Callers step another frame or two before they read
        // the lamps.
        ASSERT_TRUE(RunUntil([&] { return Cab()->blink2On == on; }, 2.0f));
    }
};

}  // namespace

TEST_F(Lamps, EveryCatalogueTruckHasTenChannelsOfLitGlassAndAllStartDark) {
    for (const char* id : {kTractor, kRigid}) {
        SCOPED_TRACE(id);
        // The reset brings a new world with its own settings, so the preset is set again, and
        // before the spawn.
        ResetGround();
        Graphics().UseExtremeSettings();
        ASSERT_NE(Spawn(id), nullptr);
        VehicleLights* lights = Lights();
        ASSERT_NE(lights, nullptr);
        // Asserted rather than expected, because the loop below indexes the vector without a
        // bounds check.
        ASSERT_GE(lights->channels.size(), 10u);
        for (int id2 : {VehicleLights::kPosition, VehicleLights::kLowBeam, VehicleLights::kHighBeam,
                        VehicleLights::kBrake, VehicleLights::kReverse, VehicleLights::kFrontFog,
                        VehicleLights::kTurnLeft, VehicleLights::kTurnRight}) {
            // A channel without items would also count no lit glass, so this check gives the
            // darkness below its meaning.
            EXPECT_FALSE(lights->channels[id2].items.empty()) << "channel " << id2;
            EXPECT_FALSE(lights->IsOn(id2));
            EXPECT_EQ(LitMeshes(lights->channels[id2]), 0);
        }
        EXPECT_FALSE(lights->lightMeshes.empty());
        // Each lamp wears a material instance of its own truck, not the shared glass.
        const auto& glass = lights->channels[VehicleLights::kLowBeam].items.front().meshes.front().mesh;
        EXPECT_NE(glass->sharedMaterial(), lights->baseMaterial);
        EXPECT_FALSE(lights->moddeableMats.empty());
    }
}

TEST_F(Lamps, TheMainSwitchAndTheSliderWalkThroughTheirChannels) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    VehicleLights* lights = Lights();
    struct Step {
        LightStatus status;
        bool position, low, high;
    };
    // The rows stand in the order in which the main switch steps, starting from a truck whose
    // switch is Off. The position lamps stay on through the three lit stages, while the high beam
    // replaces the low beam instead of joining it: Lo gives low only, Hi gives high only.
    const Step presses[] = {{LightStatus::Reglamentary, true, false, false},
                            {LightStatus::Lo, true, true, false},
                            {LightStatus::Hi, true, false, true},
                            {LightStatus::Off, false, false, false}};
    for (const Step& s : presses) {
        lights->MainLightsSwitch();
        SCOPED_TRACE(static_cast<int>(s.status));
        EXPECT_EQ(lights->mainStatus, s.status);
        EXPECT_EQ(lights->IsOn(VehicleLights::kPosition), s.position);
        EXPECT_EQ(lights->IsOn(VehicleLights::kLowBeam), s.low);
        EXPECT_EQ(lights->IsOn(VehicleLights::kHighBeam), s.high);
        // Ties the channel's flag to what is seen: low beam glass is shown just when the low beam
        // is on.
        EXPECT_EQ(LitMeshes(lights->channels[VehicleLights::kLowBeam]) > 0, s.low);
    }
    // The same rows again, now by naming the status directly. The last press left the switch at
    // Off, so this round starts from the same state as the first.
    for (const Step& s : presses) {
        lights->SliderLightSwitch(s.status);
        EXPECT_EQ(lights->IsOn(VehicleLights::kPosition), s.position);
        EXPECT_EQ(lights->IsOn(VehicleLights::kLowBeam), s.low);
        EXPECT_EQ(lights->IsOn(VehicleLights::kHighBeam), s.high);
    }
    // TurnLeft belongs to the same enum but is no stage of the main switch. The call leaves the
    // Off set by the last row in place.
    lights->SliderLightSwitch(LightStatus::TurnLeft);
    EXPECT_EQ(lights->mainStatus, LightStatus::Off) << "not a main-switch position";
    // The key has not been turned in this test, so the main switch lamps above lit without contact
    // too.
    lights->CabinInternalLightSwitch();
    EXPECT_TRUE(lights->IsOn(VehicleLights::kCabinInternal)) << "with no contact";
}

TEST_F(Lamps, BrakeReverseAndFogFollowTheTruckWithTheContactOn) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    VehicleLights* lights = Lights();
    // The pedal goes down before the key is turned and stays down, so when the brake lamps light
    // after ContactOn the contact is what made the difference.
    input->held.brakeInput = 1.0f;
    Frames(3);
    EXPECT_FALSE(lights->IsOn(VehicleLights::kBrake)) << "no contact, no brake lamps";
    // Status and lamp are separate: the switch is remembered without contact, and the lamp needs
    // both the status and the contact. Argument 0 is the front fog switch.
    lights->FogLightSwitch(0);
    EXPECT_EQ(lights->fogFrontStatus, LightStatus::On);
    EXPECT_FALSE(lights->IsOn(VehicleLights::kFrontFog));
    lights->FogLightSwitch(1);
    EXPECT_EQ(lights->fogFrontStatus, LightStatus::On) << "there is no rear fog switch";
    ContactOn();
    EXPECT_TRUE(lights->IsOn(VehicleLights::kBrake));
    EXPECT_TRUE(lights->IsOn(VehicleLights::kFrontFog)) << "the fog lamps light with the contact";
    input->held.brakeInput = 0.0f;
    Frames(3);
    // The released pedal has to reach the assist's brake value first. Asserting it here keeps a
    // brake that is still easing off from being taken for a lamp that will not go out.
    ASSERT_FLOAT_EQ(Assist().brake, 0.0f);
    EXPECT_FALSE(lights->IsOn(VehicleLights::kBrake));

    // The selection is written straight into the gearbox. The contact is on but the engine has not
    // been started, so the reverse lamp needs only the selection and the key.
    vehicle->gearBox.autoSelection = game::AutoGearBoxSelection::Reverse;
    Frames(1);
    EXPECT_TRUE(lights->IsOn(VehicleLights::kReverse));
    vehicle->gearBox.autoSelection = game::AutoGearBoxSelection::Neutral;

    // The key off: the fog status stays, its lamps go out.
    vehicle->engine.TurnContactOff();
    Frames(1);
    EXPECT_FALSE(lights->IsOn(VehicleLights::kFrontFog));
    EXPECT_FALSE(lights->IsOn(VehicleLights::kReverse));
    EXPECT_EQ(lights->fogFrontStatus, LightStatus::On);
}

TEST_F(Lamps, TheHighBeamFlashLightsOnlyTheHighBeamWhileHeld) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    VehicleLights* lights = Lights();
    // The flag stands for a held lever: it is set and cleared here by hand, and one frame is
    // enough for the lamps to follow it either way.
    auto* inputs = game::InputManager::Instance();
    for (LightStatus main : {LightStatus::Off, LightStatus::Reglamentary, LightStatus::Lo, LightStatus::Hi}) {
        SCOPED_TRACE(static_cast<int>(main));
        lights->SliderLightSwitch(main);
        inputs->beamLightSwitch = true;
        // While held, the flash also puts out a low beam that was on. From Lo: held gives high on
        // and low off, released gives high off and low on again, and mainStatus decides what comes
        // back. From Hi the high beam simply stays lit.
        Frames(1);
        EXPECT_TRUE(lights->IsOn(VehicleLights::kHighBeam));
        EXPECT_FALSE(lights->IsOn(VehicleLights::kLowBeam));
        inputs->beamLightSwitch = false;
        Frames(1);
        EXPECT_EQ(lights->IsOn(VehicleLights::kHighBeam), main == LightStatus::Hi);
        EXPECT_EQ(lights->IsOn(VehicleLights::kLowBeam), main == LightStatus::Lo);
    }
}

TEST_F(Lamps, HazardsBlinkWithoutTheKeyButNotAtSevenVoltsAndTurnsNeedTheContact) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    VehicleLights* lights = Lights();
    auto* sound = vehicle->GetComponent<game::VehicleSound>();
    lights->TurnLightChangeState(LightStatus::TurnRight);
    // The cab's phase runs for a selected turn even without the key. Waiting for its lit half
    // shows that the missing contact keeps the lamp dark, and not the dark half of the blink.
    UntilBlink(true);
    Frames(1);
    EXPECT_FALSE(lights->IsOn(VehicleLights::kTurnRight)) << "a turn needs the contact";

    // The two changes are not symmetrical: hazards replace a selected turn, but a turn asked for
    // during hazards is ignored. The rest of the test therefore runs on hazards.
    lights->TurnLightChangeState(LightStatus::Beacon);
    ASSERT_EQ(lights->beaconStatus, LightStatus::Beacon) << "hazards from a turn";
    lights->TurnLightChangeState(LightStatus::TurnRight);
    EXPECT_EQ(lights->beaconStatus, LightStatus::Beacon) << "a turn does not end the hazards";
    // Both parts are needed: the clip tells which of the two relay sounds was chosen, and
    // isPlaying that it is sounding now.
    const auto clickHeard = [&](const char* clip) {
        return game::VehicleSound::ClipName(sound->blinkerAS.get()) == clip && sound->blinkerAS->isPlaying();
    };
    UntilBlink(true);
    Frames(1);
    EXPECT_TRUE(lights->IsOn(VehicleLights::kTurnLeft));
    EXPECT_TRUE(lights->IsOn(VehicleLights::kTurnRight));
    EXPECT_TRUE(clickHeard("turn_signal_click")) << "the relay as the lamps light";
    UntilBlink(false);
    Frames(1);
    EXPECT_FALSE(lights->IsOn(VehicleLights::kTurnLeft));
    EXPECT_TRUE(clickHeard("turn_signal_off")) << "and as they go dark";

    // The cab's phase still comes round at 7 V, so the wait succeeds and the dark lamps below are
    // due to the voltage alone.
    vehicle->battery.tension = 7.0f;
    UntilBlink(true);
    Frames(2);
    EXPECT_FALSE(lights->IsOn(VehicleLights::kTurnLeft)) << "at 7 V nothing blinks";
    EXPECT_FALSE(lights->IsOn(VehicleLights::kTurnRight));
}

TEST_F(Lamps, AnIndicatorCancelsOnceTheWheelComesBackFromTheTurn) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_NO_FATAL_FAILURE(ContactOn());
    VehicleLights* lights = Lights();
    // Positive steering is to the right. The second side runs on the same truck, starting from the
    // Off that the first side's cancelling left behind.
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        const LightStatus turn = side > 0 ? LightStatus::TurnRight : LightStatus::TurnLeft;
        lights->TurnLightChangeState(turn);
        Seconds(1.0f);
        EXPECT_EQ(lights->beaconStatus, turn) << "driving straight does not cancel it";
        input->held.steerInput = side;
        // Cancelling takes two stages: steering into the indicated side arms it, and coming back
        // to the middle then switches the indicator off. Without the armed flag a straight drive
        // would cancel the indicator at once, which the second of driving above rules out.
        ASSERT_TRUE(RunUntil([&] { return lights->autoOffTurnsReady; }, 3.0f));
        EXPECT_EQ(lights->beaconStatus, turn);
        input->held.steerInput = 0.0f;
        ASSERT_TRUE(RunUntil([&] { return lights->beaconStatus == LightStatus::Off; }, 3.0f));
        Frames(1);
        EXPECT_FALSE(lights->IsOn(side > 0 ? VehicleLights::kTurnRight : VehicleLights::kTurnLeft));
    }
}

TEST_F(Lamps, TheGlassDimsWithTheSystemVoltage) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    VehicleLights* lights = Lights();
    struct Case {
        float volts, alpha;
    };
    // The alpha is the voltage over 25.5, capped at 1. So 30 V gives 1.18, cut to 1; 12.75 V gives
    // 0.5; and 0 V gives 0. The loop checks the glass against the formula and against these worked
    // values.
    for (const Case c : {Case{30.0f, 1.0f}, Case{12.75f, 0.5f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.volts);
        vehicle->battery.tension = c.volts;
        Frames(2);
        // The battery's voltage is written directly and reaches the engine's system voltage within
        // the two frames. It is asserted first, so that a wrong alpha points at the lamps.
        ASSERT_NEAR(vehicle->engine.systemTension, c.volts, 0.05f);
        const auto& mat = lights->materials.front().mat;
        EXPECT_NEAR(mat->color().a, std::min(c.volts / 25.5f, 1.0f), 0.01f);
        EXPECT_NEAR(mat->color().a, c.alpha, 0.01f);
    }
}

TEST_F(Lamps, TheGraphicsPresetDecidesWhichLampsLightTheWorld) {
    using T = game::RealTimeLightType;
    struct Case {
        // A pointer to the preset's member function, called further down on this world's settings.
        void (game::GraphicSettings::*preset)();
        bool reverse, position, fog, brake, turn;
    };
    // Over these four presets the fog lights come in at medium, reverse at very high, and
    // position, brake and turn only at extreme.
    const Case cases[] = {
        {&game::GraphicSettings::UseVeryLowSettings, false, false, false, false, false},
        {&game::GraphicSettings::UseMediumSettings, false, false, true, false, false},
        {&game::GraphicSettings::UseVeryHighSettings, true, false, true, false, false},
        {&game::GraphicSettings::UseExtremeSettings, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        ResetGround();
        (Graphics().*c.preset)();
        // The light lists are counted right after the spawn with no frame stepped in between, so
        // the preset has to be in place before this line.
        ASSERT_NE(Spawn(kTractor), nullptr);
        const auto& channels = Lights()->channels;
        EXPECT_EQ(Spots(channels, T::Reverse) > 0, c.reverse);
        EXPECT_EQ(Spots(channels, T::Reglamentary) > 0, c.position);
        EXPECT_EQ(Spots(channels, T::FrontFog) > 0, c.fog);
        EXPECT_EQ(Spots(channels, T::Brake) > 0, c.brake);
        EXPECT_EQ(Spots(channels, T::Turn) > 0, c.turn);
        EXPECT_GT(Spots(channels, T::Lo), 0) << "the beams always light the road";
        EXPECT_GT(Spots(channels, T::Hi), 0);
        EXPECT_GT(Spots(channels, T::CabinInternal), 0);
        // The budget takes the real-time lights only. The brake channel keeps its lamp entries on
        // each preset, even where the checks above find no brake spots.
        EXPECT_GT(LitMeshes(channels[VehicleLights::kBrake]) + channels[VehicleLights::kBrake].items.size(),
                  0u);
    }
}

TEST_F(Lamps, AStoredHighBeamColourShowsWhileTheStockColourStaysTheDefault) {
    const engine::Color blue(0.3f, 0.5f, 1.0f, 1.0f);
    // The callback edits the save record that the truck is spawned from. The record may come
    // without lights data, so one is made before the colour and its flag are written.
    ASSERT_NE(Spawn(kTractor, 0, 0,
                    [&](game::TruckSaveData& r) {
                        if (!r.lightsData) r.lightsData = std::make_shared<game::TruckLightsSaveData>();
                        r.lightsData->hiColorModded = blue;
                        r.lightsData->hiColorHasModded = true;
                    }),
              nullptr);
    VehicleLights* lights = Lights();
    // The index of the high beam's material is found by type, as its place in the list is not
    // fixed here. It stays -1 if there is none, and the assert stops the test before it is used.
    int hi = -1;
    for (size_t i = 0; i < lights->materials.size(); ++i)
        if (lights->materials[i].lightType == game::LinkedMaterial::Hi) hi = static_cast<int>(i);
    ASSERT_GE(hi, 0);
    EXPECT_EQ(lights->GetCurrentLightColor(hi), blue);
    EXPECT_NE(lights->GetDefaultLightColor(hi), blue);
    // The light cast on the road takes the stored colour along with the glass, and does so before
    // the high beam is switched on.
    const auto& spot = lights->channels[VehicleLights::kHighBeam].items.front().spots.front().spot;
    EXPECT_EQ(spot->color(), blue);
    lights->SliderLightSwitch(LightStatus::Hi);
    Frames(1);
    // Only a colour component is compared: the alpha belongs to the dimming by voltage.
    EXPECT_NEAR(lights->materials[hi].mat->color().b, 1.0f, 1e-4f) << "the step keeps the mod colour";
    // Out-of-range indices from a caller are ignored.
    lights->ChangeMaterialColor(99, blue);
    lights->ChangeMaterialColor(-1, blue);
}

TEST_F(Lamps, CrashedGlassStaysDarkUntilTheBodyRepair) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    VehicleLights* lights = Lights();
    lights->SliderLightSwitch(LightStatus::Lo);
    game::LightItems& lamp = lights->channels[VehicleLights::kLowBeam].items.front();
    // One glass exactly, so that breaking it leaves the lamp with none. That is the case in which
    // its real-time lights are removed too.
    ASSERT_EQ(lamp.meshes.size(), 1u);
    ASSERT_FALSE(lamp.spots.empty());
    engine::MeshRenderer* glass = lamp.meshes.front().mesh.get();
    // The truck tells of the broken lamp; its sensor sits on the glass.
    auto* sensor = glass->gameObject()->AddComponent<game::MeshDeformDetection>();
    // The sensor names the broken glass through this field, and the event hands only the sensor to
    // its listeners.
    sensor->mr = glass;
    vehicle->LampCrashed.Invoke(*sensor);
    EXPECT_FALSE(glass->gameObject()->activeSelf());
    EXPECT_TRUE(lights->channels[VehicleLights::kLowBeam].items.front().spots.empty())
        << "the last glass gone takes its light";
    // Going to Hi and back to Lo turns the low beam channel off and on again, which would show the
    // glass if the crash were forgotten.
    lights->SliderLightSwitch(LightStatus::Hi);
    lights->SliderLightSwitch(LightStatus::Lo);
    EXPECT_FALSE(glass->gameObject()->activeSelf()) << "switching does not mend it";

    // Restoring leaves the channel off at first. ResetMainLights then lights it from the main
    // switch, which still stands at Lo, and both the glass and its real-time lights are back.
    vehicle->LampsRestored.Invoke();
    EXPECT_FALSE(lights->IsOn(VehicleLights::kLowBeam));
    lights->ResetMainLights();
    EXPECT_TRUE(glass->gameObject()->activeSelf()) << "repaired, it lights with the main switch";
    EXPECT_FALSE(lights->channels[VehicleLights::kLowBeam].items.front().spots.empty());
}

TEST_F(Lamps, ACoupledTrailerMirrorsTheTruckAndGoesDarkWhenUncoupled) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_NE(SpawnTrailer(kCurtain, 0.0f, -8.0f), nullptr);
    FinishSetUp(false, 0);
    trailer->HookTrailer(*vehicle);
    Frames(2);
    auto* lamps = trailer->GetComponent<game::TrailerLights>();
    ASSERT_NE(lamps, nullptr);
    ASSERT_GE(lamps->channels.size(), 5u);
    VehicleLights* lights = Lights();
    // Only the truck's switch is touched. The trailer picks the position lamps up within a frame.
    lights->SliderLightSwitch(LightStatus::Lo);
    Frames(1);
    EXPECT_TRUE(lamps->IsOn(game::TrailerLights::kPosition));

    // The trailer's brake glass wears the truck's brake material, so it shows the truck's colour mod.
    int stop = -1;
    for (size_t i = 0; i < lights->materials.size(); ++i)
        if (lights->materials[i].lightType == game::LinkedMaterial::Stop) stop = static_cast<int>(i);
    ASSERT_GE(stop, 0);
    // The same material object is compared, not an equal one, so a change of the truck's brake
    // material reaches the trailer without being copied.
    EXPECT_EQ(
        lamps->channels[game::TrailerLights::kBrake].items.front().meshes.front().mesh->sharedMaterial(),
        lights->materials[stop].mat);

    // At 7 V the truck's hazards stay dark, the trailer's still blink.
    lights->TurnLightChangeState(LightStatus::Beacon);
    vehicle->battery.tension = 7.0f;
    // The trailer blinks with the cab's phase but does not share the truck's voltage limit, so at
    // the same moment the two differ.
    UntilBlink(true);
    Frames(1);
    EXPECT_FALSE(lights->IsOn(VehicleLights::kTurnLeft));
    EXPECT_TRUE(lamps->IsOn(game::TrailerLights::kTurnLeft));
    EXPECT_TRUE(lamps->IsOn(game::TrailerLights::kTurnRight));

    // The truck's main switch is still at Lo and its hazards are still selected, so the dark lamps
    // below come from the uncoupling and not from the truck being switched off.
    trailer->UnHookTrailerImmediately();
    ASSERT_EQ(trailer->Status(), game::ConnectionStatus::NotConnected);
    Frames(1);
    for (int id = 0; id < static_cast<int>(lamps->channels.size()); ++id) {
        EXPECT_FALSE(lamps->IsOn(id)) << id;
        EXPECT_EQ(LitMeshes(lamps->channels[id]), 0);
    }
}
