/*
 * Switches a truck's lamp channels and sets their colour and brightness on each physics step. The
 * switch methods write the status fields and, where the change is immediate, the channels; Process
 * then brings the channels into line with contact, brake, gear, voltage and the cab's blink phase.
 * The channel work goes through LampChannels, which is handed the channels and materials held
 * here. Setup must run before Process has anything to do, and Start takes the repair copy only
 * after the real-time lights are trimmed. Changes to the main and fog switches are also passed to
 * the truck's electric loads.
 */
#include "game/presentation/VehicleLights.h"

#include <algorithm>

#include "game/control/InputManager.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/LampChannels.h"
#include "game/presentation/LampRigBuilder.h"
#include "game/presentation/TrailerLights.h"
#include "game/presentation/VehicleSound.h"
#include "game/trailer/Trailer.h"
#include "game/truck/MeshDeformDetection.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/Vehicle.h"

namespace game {

namespace {

// Arming is measured in percent of lock and cancelling in degrees, so the two thresholds are not
// on one scale. Both are signed by side: right is positive, left negative.
constexpr float kAutoCancelArmPercent = 15.0f;  // % of full lock that arms the cancel
constexpr float kAutoCancelAngle = 5.0f;        // degrees back toward straight that cancels

}  // namespace

void VehicleLights::Awake() {
    // The subscriptions below need the vehicle now, before Setup is given one.
    vehicle_ = GetComponent<Vehicle>();
    // A lamp broken in a crash goes dark and out of its channel; the body repair brings all back.
    if (Vehicle* v = vehicle_.get()) {
        // Both handlers capture this, so their handles are kept for OnDestroy to remove.
        lampCrashed_ = v->LampCrashed +=
            [this](MeshDeformDetection& lamp) { CheckForCrashedPart(&lamp, lamp.mr.get()); };
        lampsRestored_ = v->LampsRestored += [this] { RestoreInitChannelsData(); };
    }
}

void VehicleLights::OnDestroy() {
    // The handles belong to the vehicle found in Awake, so vehicle_ must still refer to that one
    // here. Without the removal a later crash would call into a destroyed object.
    if (Vehicle* v = vehicle_.get()) {
        v->LampCrashed -= lampCrashed_;
        v->LampsRestored -= lampsRestored_;
    }
}

void VehicleLights::Start() {
    // Setup may already have been called from outside; the flag keeps it from running twice.
    if (!setUp_) Setup(vehicle_.get());
    // The real-time budget is applied before the copy is taken, so lamps brought back by a repair
    // carry the same budget.
    DelayedSetup();
    GetChannelsSettingsCopy();
}

void VehicleLights::FixedUpdate() {
    // Steps that arrive before Setup has finished do nothing.
    if (!setUp_) return;
    Process();
    FitCoupledTrailer();
}

void VehicleLights::FitCoupledTrailer() {
    // A trailer gets its lamps the first time a truck pulls it; they follow it from then on.
    Vehicle* v = vehicle_.get();
    // The cast gives null for a coupled object that is not a Trailer, as well as for no coupling
    // at all.
    auto* trailer = v ? dynamic_cast<Trailer*>(v->chasis.trailer.get()) : nullptr;
    // The TrailerLights component itself marks a trailer as fitted, so coupling the same trailer
    // again leaves its lamps alone.
    if (!trailer || trailer->GetComponent<TrailerLights>()) return;
    auto* lights = trailer->gameObject()->AddComponent<TrailerLights>();
    // The rig is built into the component before its Setup runs.
    LampRigBuilder::BuildTrailer(*trailer->gameObject(), *lights);
    lights->Setup(trailer);
}

// ---- Set-up ----

void VehicleLights::Setup(Vehicle* v) {
    vehicle_ = v ? engine::Ref<Vehicle>(v) : engine::Ref<Vehicle>();
    // A null vehicle leaves the earlier cockpit_ in place.
    if (v) cockpit_ = v->GetComponent<Cockpit>();
    TurnOffAllLights();
    // Saved colours go into the material records before the loop below applies those records to
    // the materials.
    LoadPP();
    for (LightMaterials& m : materials) LampChannels::SetMaterialColor(m, baseMaterial.get(), m.initColor);
    frontLightsIntensityTrim = kFrontLightsIntensityTrim;
    // ProcessSpots multiplies each item's initIntesity and writes the result back to the spot, so
    // the starting values must be settled before the first step.
    LampChannels::TakeInitIntensities(channels);
    // ProcessSpots later overwrites these same dashboard fields with dimmed values, so they have
    // to be read here while they still hold full strength.
    if (const Cockpit* cockpit = cockpit_.get()) {
        dashboardLightInitIntensity = cockpit->dashboard.dashboardLight;
        testigosLightInitIntensity = cockpit->dashboard.testigosLight;
    }
    BindMeshesAndSpots();
    // Each entry keeps an index into materials, so materials must not be reordered after this.
    // Clearing first stops a repeated Setup from listing entries twice.
    moddeableMats.clear();
    for (size_t i = 0; i < materials.size(); ++i) {
        const LightMaterials& m = materials[i];
        if (m.enableMod) moddeableMats.push_back({m.name, m.lightType, static_cast<int>(i), m.buttonPos});
    }
    ApplyMatModsFromPP();
    ReportLoads();
    // Set last, because FixedUpdate starts processing as soon as it is true.
    setUp_ = true;
}

void VehicleLights::LoadPP() {
    Vehicle* v = vehicle_.get();
    // With no vehicle, no save data or no lights record, the materials keep the colours they came
    // with.
    TruckLightsSaveData* record = v && v->saveData ? v->saveData->lightsData.get() : nullptr;
    if (!record) return;
    LampChannels::LoadColors(materials, *record);
}

void VehicleLights::BindMeshesAndSpots() {
    // Rebuilt from empty as a flat list of the meshes found in the channels, so a second call does
    // not double it.
    lightMeshes.clear();
    for (ChannelsLights& channel : channels)
        for (LightItems& item : channel.items) {
            // An item whose linked material is not found gives null: its meshes keep their own
            // material and its spots their own colour, but shadows and culling are still set.
            LightMaterials* m = LampChannels::MaterialOf(materials, item.linkedMaterial);
            if (m) item.initColor = m->initColor;
            for (LightMeshes& lm : item.meshes) {
                engine::MeshRenderer* mesh = lm.mesh.get();
                if (!mesh) continue;
                if (m) mesh->SetSharedMaterial(m->mat);
                mesh->SetShadowCastingMode(engine::ShadowCastingMode::Off);
                mesh->SetReceiveShadows(false);
                lightMeshes.push_back(lm.mesh);
            }
            // A preset outside layerPresets, which includes any preset while that list is empty,
            // leaves the spot's culling mask as it was.
            const int preset = static_cast<int>(item.layerPreset);
            for (LightSpots& s : item.spots) {
                engine::Light* spot = s.spot.get();
                if (!spot) continue;
                if (m) spot->SetColor(m->initColor);
                if (preset >= 0 && preset < static_cast<int>(layerPresets.size()))
                    spot->SetCullingMask(layerPresets[preset]);
            }
        }
}

void VehicleLights::ApplyMatModsFromPP() {
    LampChannels::ApplyMatMods(materials, channels);
}

void VehicleLights::DelayedSetup() {
    // The flag lets the budget be applied once, however often this is called.
    if (realTimeLightsSetUp) return;
    LampChannels::ApplyRealTimeBudget(channels, LampChannels::Graphics());
    realTimeLightsSetUp = true;
}

void VehicleLights::GetChannelsSettingsCopy() {
    // Taken only while empty. A copy taken again after a crash would lack the broken lamps, and
    // the repair could not bring them back.
    if (channelsInitSettings.empty()) channelsInitSettings = LampChannels::CopyOff(channels);
}

// ---- Channels ----

void VehicleLights::LightChangeState(bool state, int id) {
    LampChannels::ChangeState(channels, state, id);
}

void VehicleLights::TurnOffAllLights() {
    LampChannels::TurnOffAll(channels);
}

bool VehicleLights::IsOn(int id) const {
    return LampChannels::IsOn(channels, id);
}

// ---- Per step ----

void VehicleLights::Process() {
    Vehicle* v = vehicle_.get();
    if (!v) return;
    const bool contact = v->engine.isContactOn;
    const float tension = v->battery.tension;
    const Cockpit* cockpit = cockpit_.get();
    // Without a cockpit the phase stays false, so a selected indicator never lights.
    const bool phase = cockpit && cockpit->blink2On;
    const GraphicSettings& graphics = LampChannels::Graphics();

    // The position spot gives way to the brake spot where both are real-time.
    if (graphics.useRealtimeReglamentaryLights && graphics.useRealtimeBrakeLights &&
        mainStatus != LightStatus::Off && !channels.empty() && !channels[kPosition].items.empty() &&
        !channels[kPosition].items.front().spots.empty()) {
        // The brake channel is updated further down, so this reads the state the previous step
        // left.
        if (engine::Light* spot = channels[kPosition].items.front().spots.front().spot.get())
            spot->gameObject()->SetActive(!IsOn(kBrake));
    }

    const PlayerDriveAssist* assist = v->playerDriveAssist.get();
    // Brake lamps need contact as well as pedal; any brake value above zero lights them.
    LampChannels::Follow(channels, kBrake, contact && assist && assist->brake > 0.0f);
    // Either sign is enough: the gearbox being in reverse, or the automatic selector standing at
    // Reverse.
    const bool reverse = v->gearBox.isInReverse || v->gearBox.autoSelection == AutoGearBoxSelection::Reverse;
    LampChannels::Follow(channels, kReverse, contact && reverse);

    // The high-beam flash.
    const InputManager* input = InputManager::Existing();
    // While the flash is held, high beam replaces low beam, and the IsOn test limits the change to
    // the first step. From Lo, pressing gives high on and low off; releasing takes the branch
    // below and gives high off and low on. With the main switch at Hi the high beam is already
    // lit, so neither branch changes anything. A missing input manager counts as not pressed.
    if (input && input->beamLightSwitch) {
        if (!IsOn(kHighBeam)) {
            LightChangeState(true, kHighBeam);
            LightChangeState(false, kLowBeam);
        }
    } else if (mainStatus != LightStatus::Hi) {
        LampChannels::Follow(channels, kHighBeam, false);
        if (mainStatus == LightStatus::Lo) LampChannels::Follow(channels, kLowBeam, true);
    }

    // The lamps are handled before the auto-cancel, so a cancelled indicator goes dark on the
    // following step.
    ProcessIndicators(contact, tension, phase);
    ProcessAutoCancel();

    // Losing contact darkens the front fog channel but keeps fogFrontStatus, so the lamps return
    // with contact.
    if (contact && fogFrontStatus == LightStatus::On) LampChannels::Follow(channels, kFrontFog, true);
    if (!contact) LampChannels::Follow(channels, kFrontFog, false);

    // At 12.75 V this gives 0.5; from 25.5 V upward it stays at 1. The same factor dims glass,
    // spots and dashboard.
    intensity = std::clamp(v->engine.systemTension / kFullBrightTension, 0.0f, 1.0f);
    for (LightMaterials& m : materials) LampChannels::ShowColor(m, intensity);
    ProcessSpots(cockpit);
}

void VehicleLights::ProcessIndicators(bool contact, float tension, bool phase) {
    // The limit is strict: at exactly 7 V nothing blinks.
    const bool powered = tension > kBlinkMinTension;
    // The beacon blinks both sides without contact, unlike the turn signals, and reports no turn
    // direction to the vehicle.
    if (beaconStatus == LightStatus::Beacon && powered) {
        if (Vehicle* v = vehicle_.get()) v->turnSignal = TurnSignal::None;
        // If either side is out of step both are set, with a single click for the pair. Testing
        // first keeps the click to the phase changes instead of one per step.
        if (phase && (!IsOn(kTurnLeft) || !IsOn(kTurnRight))) {
            LightChangeState(true, kTurnLeft);
            LightChangeState(true, kTurnRight);
            PlayBlinker(0);
        } else if (!phase && (IsOn(kTurnLeft) || IsOn(kTurnRight))) {
            LightChangeState(false, kTurnLeft);
            LightChangeState(false, kTurnRight);
            PlayBlinker(1);
        }
        return;
    }
    const bool turnRight = beaconStatus == LightStatus::TurnRight && contact && powered;
    const bool turnLeft = beaconStatus == LightStatus::TurnLeft && contact && powered;
    // The vehicle is told the chosen side for as long as it is active, through the dark half of
    // the blink too.
    if (Vehicle* v = vehicle_.get())
        v->turnSignal = turnRight ? TurnSignal::Right : turnLeft ? TurnSignal::Left : TurnSignal::None;
    if (turnRight || turnLeft) {
        const int blinking = turnRight ? kTurnRight : kTurnLeft;
        const int other = turnRight ? kTurnLeft : kTurnRight;
        // Follow's result gates the sound: clip 0 plays as the lamp lights and clip 1 as it goes
        // out. The opposite side is put out silently.
        if (LampChannels::Follow(channels, blinking, phase)) PlayBlinker(phase ? 0 : 1);
        LampChannels::Follow(channels, other, false);
        return;
    }
    // With no side active, a lamp caught in its lit half is put out here with the closing click.
    if (LampChannels::Follow(channels, kTurnLeft, false)) PlayBlinker(1);
    if (LampChannels::Follow(channels, kTurnRight, false)) PlayBlinker(1);
}

void VehicleLights::ProcessAutoCancel() {
    // Process has already checked the vehicle, so it is used here without a test.
    Vehicle* v = vehicle_.get();
    const float percent = v->chasis.steerAnglePercent;
    const float angle = v->chasis.steerAngle;
    const LightStatus status = beaconStatus;
    if (status == LightStatus::TurnRight) {
        // A right turn arms once steering passes 15% of lock and cancels when the wheel is back
        // under 5 degrees: 20% arms it, 4 degrees then ends it. Without the arming step the signal
        // would cancel at once, since the wheel is usually straight when it is switched on.
        if (!autoOffTurnsReady && percent > kAutoCancelArmPercent) autoOffTurnsReady = true;
        if (autoOffTurnsReady && angle < kAutoCancelAngle) {
            autoOffTurnsReady = false;
            CancelIndicator(status);
        }
    } else if (status == LightStatus::TurnLeft) {
        // The mirror image with negative values: -20% arms, and -4 degrees, being above -5,
        // cancels.
        if (!autoOffTurnsReady && percent < -kAutoCancelArmPercent) autoOffTurnsReady = true;
        if (autoOffTurnsReady && angle > -kAutoCancelAngle) {
            autoOffTurnsReady = false;
            CancelIndicator(status);
        }
    }
}

void VehicleLights::CancelIndicator(LightStatus status) {
    // The HUD redraws its icons when it runs the switch; with no HUD listening the lamps switch it.
    if (!onTurnLightAutoCancel.empty())
        onTurnLightAutoCancel.Invoke(*vehicle_.get(), status);
    else
        TurnLightChangeState(status);
}

void VehicleLights::ProcessSpots(const Cockpit* cockpit) {
    // Two factors are read once per step: one for front spots, the other for the rest.
    const float night = LampChannels::NightLightFactorNow();
    const float realLightsIntensity = night;
    const float realFrontTruckLightsIntensity = LampChannels::FrontLightFactorNow();
    for (ChannelsLights& channel : channels)
        for (LightItems& item : channel.items) {
            // Low beam, high beam and front fog count as front lights; other types take the night
            // factor.
            const bool front = item.realTimeLightType == RealTimeLightType::Lo ||
                               item.realTimeLightType == RealTimeLightType::Hi ||
                               item.realTimeLightType == RealTimeLightType::FrontFog;
            for (LightSpots& s : item.spots) {
                engine::Light* spot = s.spot.get();
                if (!spot) continue;
                if (front) {
                    // For an initIntesity of 2 at full voltage, trim 0.52 and a front factor of 1,
                    // the spot gets 1.04.
                    spot->SetIntensity(item.initIntesity * intensity * frontLightsIntensityTrim *
                                       realFrontTruckLightsIntensity);
                } else {
                    // For an initIntesity of 2 at full voltage and a night factor of 0.5, this
                    // gives 2 × 0.85 × 0.5 = 0.85. At a factor of 0 the spot is disabled outright.
                    spot->SetIntensity(item.initIntesity * intensity * kOtherLightsTrim *
                                       realLightsIntensity);
                    spot->SetEnabled(realLightsIntensity > 0.0f);
                }
            }
        }
    // Scaled from the values stored in Setup, not from the current ones, or the dimming would
    // build up step after step.
    if (Cockpit* c = cockpit_.get()) {
        c->dashboard.dashboardLight = intensity * dashboardLightInitIntensity;
        c->dashboard.testigosLight = intensity * testigosLightInitIntensity;
    }
    (void)cockpit;
}

void VehicleLights::PlayBlinker(int clip) {
    Vehicle* v = vehicle_.get();
    // A truck without a VehicleSound blinks silently.
    if (auto* sound = v ? v->GetComponent<VehicleSound>() : nullptr) sound->PlayBlinkerSound(clip);
}

// ---- Switches ----

void VehicleLights::SetMainChannels(LightStatus ls) {
    // Position lamps burn in each lit setting, while low and high beam exclude each other.
    const bool on = ls == LightStatus::Reglamentary || ls == LightStatus::Lo || ls == LightStatus::Hi;
    LightChangeState(on, kPosition);
    LightChangeState(ls == LightStatus::Lo, kLowBeam);
    LightChangeState(ls == LightStatus::Hi, kHighBeam);
}

void VehicleLights::MainLightsSwitch() {
    // Steps Off, Reglamentary, Lo, Hi and back to Off. Each case changes only what differs from
    // the setting before, so it relies on the channels matching mainStatus.
    switch (mainStatus) {
        case LightStatus::Off:
            LightChangeState(true, kPosition);
            mainStatus = LightStatus::Reglamentary;
            break;
        case LightStatus::Reglamentary:
            LightChangeState(true, kLowBeam);
            mainStatus = LightStatus::Lo;
            break;
        case LightStatus::Lo:
            LightChangeState(true, kHighBeam);
            LightChangeState(false, kLowBeam);
            mainStatus = LightStatus::Hi;
            break;
        case LightStatus::Hi:
            LightChangeState(false, kPosition);
            LightChangeState(false, kHighBeam);
            mainStatus = LightStatus::Off;
            break;
        default:
            return;
    }
    ReportLoads();
}

void VehicleLights::SliderLightSwitch(LightStatus ls) {
    // LightStatus also holds values for indicators and beacon; those are refused so that
    // mainStatus stays one of the four main settings.
    if (ls != LightStatus::Off && ls != LightStatus::Reglamentary && ls != LightStatus::Lo &&
        ls != LightStatus::Hi)
        return;
    SetMainChannels(ls);
    mainStatus = ls;
    ReportLoads();
}

void VehicleLights::ResetMainLights() {
    // Applies the stored setting to the channels again without changing it or the reported loads.
    const LightStatus ls = mainStatus;
    if (ls != LightStatus::Off && ls != LightStatus::Reglamentary && ls != LightStatus::Lo &&
        ls != LightStatus::Hi)
        return;
    SetMainChannels(ls);
}

void VehicleLights::FogLightSwitch(int value) {
    // Only switch 0, the front fog lamps, is handled; other values are ignored.
    if (value != 0) return;
    if (fogFrontStatus != LightStatus::Off) {
        fogFrontStatus = LightStatus::Off;
        LightChangeState(false, kFrontFog);
    } else {
        fogFrontStatus = LightStatus::On;
        // Without contact just the status is stored, and Process lights the lamps once contact
        // comes on.
        if (Vehicle* v = vehicle_.get(); v && v->engine.isContactOn) LightChangeState(true, kFrontFog);
    }
    ReportLoads();
}

void VehicleLights::CabinInternalLightSwitch() {
    // Works without contact and is not part of the loads passed on by ReportLoads.
    cabinInternalStatus = cabinInternalStatus == LightStatus::Off ? LightStatus::On : LightStatus::Off;
    LightChangeState(cabinInternalStatus == LightStatus::On, kCabinInternal);
}

void VehicleLights::TurnLightChangeState(LightStatus ls) {
    // Only the status changes here; ProcessIndicators moves the lamps. Asking for the active side
    // again gives Off, and asking for the other side goes straight to it. While the beacon is on,
    // turn requests leave it on, but a beacon request replaces either turn signal.
    const LightStatus from = beaconStatus;
    switch (ls) {
        case LightStatus::Beacon:
            beaconStatus = from == LightStatus::Beacon ? LightStatus::Off : LightStatus::Beacon;
            break;
        case LightStatus::TurnRight:
            beaconStatus = from == LightStatus::Beacon      ? LightStatus::Beacon
                           : from == LightStatus::TurnRight ? LightStatus::Off
                                                            : LightStatus::TurnRight;
            break;
        case LightStatus::TurnLeft:
            beaconStatus = from == LightStatus::Beacon     ? LightStatus::Beacon
                           : from == LightStatus::TurnLeft ? LightStatus::Off
                                                           : LightStatus::TurnLeft;
            break;
        default:
            break;
    }
}

// ---- Colours ----

void VehicleLights::ChangeMaterialColor(int x, const engine::Color& c) {
    LampChannels::ChangeMaterialColor(materials, channels, x, c);
}

void VehicleLights::ResetMaterialColorToDefault(int x) {
    // An index outside materials is ignored.
    if (x < 0 || x >= static_cast<int>(materials.size())) return;
    LightMaterials& m = materials[x];
    m.hasColorMod = false;
    m.moddedColor = engine::Color(0, 0, 0, 1);
    if (m.mat) m.mat->SetColor(m.initColor);
    m.moddedR = m.initColor.r;
    m.moddedG = m.initColor.g;
    m.moddedB = m.initColor.b;
}

engine::Color VehicleLights::GetCurrentLightColor(int index) const {
    return LampChannels::CurrentColor(materials, index);
}

engine::Color VehicleLights::GetDefaultLightColor(int index) const {
    return LampChannels::DefaultColor(materials, index);
}

// ---- Crash and repair ----

void VehicleLights::CheckForCrashedPart(MeshDeformDetection*, engine::MeshRenderer* mr) {
    // Without a renderer there is no glass to look for.
    if (!mr) return;
    for (ChannelsLights& channel : channels)
        for (LightItems& item : channel.items) {
            // The earlier count tells an item that has just lost its last glass from one that
            // never had any. With two glasses, the first crash leaves one and the spots stay; the
            // second empties the list and the spots go dark. Items made of spots alone are left
            // untouched.
            const size_t before = item.meshes.size();
            std::erase_if(item.meshes, [&](LightMeshes& lm) {
                if (lm.mesh.get() != mr) return false;
                // The object is deactivated as its entry is dropped, since no channel will reach
                // it afterwards.
                mr->gameObject()->SetActive(false);
                return true;
            });
            if (before > 0 && item.meshes.empty()) {
                for (LightSpots& s : item.spots)
                    if (engine::Light* spot = s.spot.get()) spot->gameObject()->SetActive(false);
                item.spots.clear();
            }
        }
}

void VehicleLights::RestoreInitChannelsData() {
    // Another copy is made instead of handing over the stored one, so a later crash cannot alter
    // what the next repair restores.
    channels = LampChannels::CopyOff(channelsInitSettings);
}

// ---- Battery ----

void VehicleLights::ReportLoads() {
    Vehicle* vehicle = vehicle_.get();
    if (!vehicle) return;
    ElectricLoads& loads = vehicle->CabLoads();
    switch (mainStatus) {
        case LightStatus::Reglamentary:
            loads.mainLamps = ElectricLoads::MainLamps::Reglamentary;
            break;
        case LightStatus::Lo:
            loads.mainLamps = ElectricLoads::MainLamps::Lo;
            break;
        case LightStatus::Hi:
            loads.mainLamps = ElectricLoads::MainLamps::Hi;
            break;
        default:
            loads.mainLamps = ElectricLoads::MainLamps::Off;
            break;
    }
    // The fog loads follow the switch positions, not whether the lamps are lit at this moment.
    loads.frontFogOn = fogFrontStatus != LightStatus::Off;
    loads.rearFogOn = fogRearStatus != LightStatus::Off;
}

}  // namespace game
