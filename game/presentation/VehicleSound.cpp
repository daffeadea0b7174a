/*
 * Voices a truck: it creates the audio sources on the model, gives them clips and volumes, and
 * remixes them on each physics step from the vehicle's state. Init does the set-up in order,
 * sources first, then clips, then saved values, and only then lets FixedUpdate run the mixing. The
 * engine's own sources are built separately from the engine's sound specs, one per layer, and the
 * mixing pairs layer and source by index. Two pressures build up from step to step, one for the
 * exhaust brake and one for the brake air, and set how loud their release sounds are.
 */
#include "game/presentation/VehicleSound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/data/EngineSoundSpecs.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GameSounds.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/SoundClips.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundSources.h"
#include "game/trailer/Trailer.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/Vehicle.h"

namespace game {

namespace {

using engine::AudioSource;
using engine::Mathf;

// May be null. SetAudioClips then leaves the library clips unset but still applies volumes and
// pitches, and the brake release in ProcessAudio plays nothing.
const GameSounds* Sounds() {
    return SoundClips::Sounds();
}

void PlayIfSilent(AudioSource* source) {
    SoundClips::PlayIfSilent(source);
}

void StopIfPlaying(AudioSource* source) {
    SoundClips::StopIfPlaying(source);
}

// Where the truck model keeps each kind of sound: the children of "Sound" it was built with.
const char* AnchorOf(const char* group, bool cab) {
    // The cab flag wins over the group, so "Cab" and "Stereo" sounds alike sit at "Cabin". Outside
    // the cab every group but "Engine" goes to "Air", as "Truck" does. The string_view makes the
    // comparison go by content, not by pointer.
    if (cab) return "Cabin";
    return std::string_view(group) == "Engine" ? "Engine" : "Air";
}

}  // namespace

// ---- Set-up ----

void VehicleSound::Init(Vehicle& v) {
    // The vehicle reference comes first because EngineSounds and LoadPP read through it. Clips
    // come after sources, since SetAudioClips skips a source that does not exist yet.
    vehicle = engine::Ref<Vehicle>(&v);
    SetAudioSources();
    SetAudioClips();
    LoadPP();
    initialized_ = true;
}

// Walks from vehicle to engine specs to sound specs and returns null as soon as one link is
// missing. The pointer is borrowed from the specs, so callers fetch it afresh each time instead of
// storing it.
const EngineSoundSpecs* VehicleSound::EngineSounds() const {
    const Vehicle* v = vehicle.get();
    const EngineSpecs* specs = v ? v->engine.specs : nullptr;
    return specs ? specs->engineSoundSpecs.get() : nullptr;
}

Cockpit* VehicleSound::TheCockpit() const {
    const Vehicle* v = vehicle.get();
    return v ? v->GetComponent<Cockpit>() : nullptr;
}

// Returns null while there is no "Sound" container, so callers must have set soundsContainer
// first. The cab flag decides both the anchor and the last two figures: 2 and 40 inside, 4 and 120
// outside.
AudioSource* VehicleSound::FixedSource(const char* child, const char* group, bool cab) {
    engine::Transform* sound = soundsContainer.get();
    if (!sound) return nullptr;
    // Models built in code carry only the anchors; each sound gets its own object at its anchor.
    return SoundSources::Named(*sound, child, sound->Find(AnchorOf(group, cab)), group, cab ? 2.0f : 4.0f,
                               cab ? 40.0f : 120.0f);
}

// The "Sound" node has to be found or created before the rest runs, because UpdateEngineSounds and
// FixedSource both give up without it.
void VehicleSound::SetAudioSources() {
    if (!soundsContainer) {
        engine::Transform* sound = transform()->Find("Sound");
        if (!sound) {
            engine::GameObject* go = engine::GameObject::Create("Sound");
            go->transform()->SetParent(transform(), false);
            sound = go->transform();
        }
        soundsContainer = engine::Ref<engine::Transform>(sound);
    }
    UpdateEngineSounds();
    switchRelationAir = FixedSource("SwitchRelationAirAS", "Truck", false);
    brakeAir = FixedSource("BrakeAirAS", "Truck", false);
    axleLift = FixedSource("AxleLiftAS", "Truck", false);
    hornLoopAS = FixedSource("HornLoopAS", "Truck", false);
    hornEndAS = FixedSource("HornEndAS", "Truck", false);
    reverseBip = FixedSource("ReverseBipAS", "Truck", false);
    continuousAlarm = FixedSource("ContinuousAlarmAS", "Cab", true);
    intermittentAlarm = FixedSource("IntermitentAlarmAS", "Cab", true);
    // The loop runs over crashSoundAS but fills both arrays, so brokenGlassAS must have at least
    // as many slots. Slot 0 gets "CrashAS0" and "BrokenGlassAS0", and so on.
    for (size_t i = 0; i < crashSoundAS.size(); ++i) {
        crashSoundAS[i] = FixedSource(("CrashAS" + std::to_string(i)).c_str(), "Truck", false);
        brokenGlassAS[i] = FixedSource(("BrokenGlassAS" + std::to_string(i)).c_str(), "Truck", false);
    }
    suspensionFrontHitL = FixedSource("SuspensionFrontHitLAS", "Truck", false);
    suspensionFrontHitR = FixedSource("SuspensionFrontHitRAS", "Truck", false);
    suspensionRearHitL = FixedSource("SuspensionRearHitLAS", "Truck", false);
    suspensionRearHitR = FixedSource("SuspensionRearHitRAS", "Truck", false);
    blinkerAS = FixedSource("BlinkerAS", "Cab", true);
    wiperAS = FixedSource("WiperAS", "Cab", true);
    slipTyreAsphalt = FixedSource("TyreSlipAsphaltAS", "Truck", false);
    slipTyreBanquina = FixedSource("TyreSlipBanquinaAS", "Truck", false);
    slipTyreTerreno = FixedSource("TyreSlipTerrenoAS", "Truck", false);
    slipTyreSoloLlanta = FixedSource("TyreSlipSoloLlantaAS", "Truck", false);
    windAS = FixedSource("WindAS", "Truck", false);
    missedClutchAS = FixedSource("MissedClutchAS", "Cab", true);
    shiftGear = FixedSource("ShiftGearAS", "Cab", true);
    contactKey = FixedSource("ContactKeyAS", "Cab", true);
    waterVapor = FixedSource("WaterVaporAS", "Engine", false);
    tyreExplode = FixedSource("TyreExplodeAS", "Truck", false);
    tyreBreak = FixedSource("TyreBreakAS", "Truck", false);
    stereoMusicAS = FixedSource("StereoMusicAS", "Stereo", true);
    // The fifth-wheel lever is heard only on trucks that have one.
    if (engine::Transform* sound = soundsContainer.get(); sound && sound->Find("PalancaEngancheAS"))
        palancaEngancheAS = FixedSource("PalancaEngancheAS", "Truck", false);
    cruiseControlBipAS = FixedSource("CruiseControlBip", "Cab", true);
}

// Gives the fixed sources their starting state. Loops that the mixing fades in, such as tyre slip,
// wind and water vapour, start at volume 0 so that they stay unheard until a step raises them. The
// brake air is left out because ProcessAudio picks its clip at each release.
void VehicleSound::SetAudioClips() {
    const GameSounds* sounds = Sounds();
    // Tolerates gaps on both sides: a null source is skipped, and a null clip leaves the source's
    // clip as it is while volume, pitch and loop are still set. The blinker and wiper rely on this
    // and get only a volume here.
    auto set = [](AudioSource* source, const AssetReferenceAudioClip* clip, float volume, float pitch = 1.0f,
                  bool loop = false) {
        if (!source) return;
        if (clip) source->SetClip(SoundClips::Take(*clip));
        source->SetVolume(volume);
        source->SetPitch(pitch);
        source->SetLoop(loop);
    };
    // Takes a pointer to member rather than the field itself, so that a missing sound library
    // gives a null clip instead of a read through a null pointer.
    const auto ref = [sounds](AssetReferenceAudioClip GameSounds::*field) -> const AssetReferenceAudioClip* {
        return sounds ? &(sounds->*field) : nullptr;
    };
    set(switchRelationAir.get(), ref(&GameSounds::switchRelationAirAC), switchRelationAirVol);
    set(axleLift.get(), ref(&GameSounds::axleLiftAC), axleLiftVol);
    set(hornLoopAS.get(), &hornLoopAC, hornVol, hornPitch, true);
    set(hornEndAS.get(), &hornEndAC, hornVol, hornPitch);
    set(reverseBip.get(), ref(&GameSounds::reverseBipAC), reverseBipVol, reverseBipPitch, true);
    set(continuousAlarm.get(), ref(&GameSounds::continuousAlarmAC), continuousAlarmVol, continuousAlarmPitch,
        true);
    set(intermittentAlarm.get(), ref(&GameSounds::intermittentAlarmAC), intermittentAlarmVol,
        intermittentAlarmPitch, true);
    set(suspensionFrontHitL.get(), ref(&GameSounds::suspensionFrontHitAC), 1.0f);
    set(suspensionFrontHitR.get(), ref(&GameSounds::suspensionFrontHitAC), 1.0f);
    set(suspensionRearHitL.get(), ref(&GameSounds::suspensionRearHitAC), 1.0f);
    set(suspensionRearHitR.get(), ref(&GameSounds::suspensionRearHitAC), 1.0f);
    set(blinkerAS.get(), nullptr, blinkerVol);
    set(wiperAS.get(), nullptr, wiperVol);
    set(slipTyreAsphalt.get(), ref(&GameSounds::slipTyreAsphaltAC), 0.0f, 1.0f, true);
    set(slipTyreBanquina.get(), ref(&GameSounds::slipTyreBanquinaAC), 0.0f, 2.5f, true);
    set(slipTyreTerreno.get(), ref(&GameSounds::slipTyreTerrenoAC), 0.0f, 2.5f, true);
    set(slipTyreSoloLlanta.get(), ref(&GameSounds::slipTyreSoloLlantaAC), 0.0f, 1.0f, true);
    set(missedClutchAS.get(), ref(&GameSounds::missedClutchAC), missedClutchVol, 1.0f, true);
    set(shiftGear.get(), ref(&GameSounds::shiftGearAC), shiftGearVol);
    set(contactKey.get(), ref(&GameSounds::contactKeyAC), contactKeyVol);
    // The coolant boiling over hisses like released air.
    set(waterVapor.get(), ref(&GameSounds::axleLiftAC), 0.0f, 1.0f, true);
    set(tyreExplode.get(), ref(&GameSounds::tyreExplodeAC), tyreExplodeVol);
    set(tyreBreak.get(), ref(&GameSounds::tyreBreakAC), tyreBreakVol);
    set(palancaEngancheAS.get(), ref(&GameSounds::palancaEngancheAC), palancaEngancheVol);
    // The model's own: wind and the cruise-control beep.
    set(windAS.get(), ref(&GameSounds::windAC), 0.0f, 1.0f, true);
    set(cruiseControlBipAS.get(), &cruiseControlAC, cruiseControlVol);
    // Without the library, stereoVol keeps the value it already had.
    if (sounds) stereoVol = sounds->stereoVol;
    // The songs are decoded from here on in the background, while the level builds: one decoded as
    // it starts stalled the drive for a third of a second, and all of them before the loading
    // screen went held it up as long.
    if (sounds)
        for (const AssetReferenceAudioClip& song : sounds->stereoMusicAC) SoundClips::DecodeAhead(song);
}

// Restores what the save holds. The engine and stereo records are each optional, and a missing one
// leaves the current values untouched.
void VehicleSound::LoadPP() {
    const Vehicle* v = vehicle.get();
    const TruckSaveData* record = v ? v->saveData.get() : nullptr;
    if (!record) return;
    if (record->engineData) isPenteInstalled = record->engineData->isPenteInstalled;
    if (record->stereoData) {
        currentSong = record->stereoData->currentSong;
        currentSongTimeSeconds = record->stereoData->currentSongTime;
    }
}

// Requires engineASContainer to be set, as it is used without a check; UpdateEngineSounds sets it
// before its first build. The source comes back silent and without a volume of its own, which the
// caller or the mixing has to supply.
AudioSource* VehicleSound::BuildEngineSource(const std::string& name, const AssetReferenceAudioClip& clip,
                                             bool loop) {
    engine::GameObject* container = engineASContainer.get();
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(container->transform(), false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    // The custom mode is what makes the source follow volumeRolloffCurve between the two
    // distances; with another mode the curve would have no effect.
    source->SetRolloffMode(engine::AudioRolloffMode::Custom);
    source->SetCustomRolloffCurve(volumeRolloffCurve);
    source->SetMinDistance(engineMinDistance);
    source->SetMaxDistance(engineMaxDistance);
    source->SetSpatialBlend(1.0f);
    source->SetBypassEffects(true);
    source->SetBypassReverbZones(true);
    source->SetBypassListenerEffects(true);
    source->SetOutputAudioMixerGroup(SoundManager::Group("Engine"));
    source->SetLoop(loop);
    source->SetClip(SoundClips::Take(clip));
    return source;
}

// Rebuilds the engine's sources from the current specs: old sources go first, then the references
// to them, then new ones are made. It finds the "Sound" node but does not create it, and returns
// without changes if there is none.
void VehicleSound::UpdateEngineSounds() {
    if (!soundsContainer) {
        if (engine::Transform* sound = transform()->Find("Sound"))
            soundsContainer = engine::Ref<engine::Transform>(sound);
    }
    engine::Transform* sound = soundsContainer.get();
    if (!sound) return;
    engine::Transform* container = sound->Find("EngineASContainer");
    if (container) {
        // Runs from the last child down, because each detached child shortens the list and would
        // shift the indices still to be visited.
        for (int i = container->childCount() - 1; i >= 0; --i) {
            engine::GameObject* old = container->GetChild(i)->gameObject();
            // Stopped by hand so that the old engine falls silent now, whenever the destruction
            // itself takes effect.
            if (auto* s = old->GetComponent<AudioSource>()) s->Stop();
            // Out of the container at once, so the new sources number from 0 beside nothing.
            old->transform()->SetParent(nullptr, false);
            engine::Object::Destroy(old);
        }
    } else {
        engine::GameObject* go = engine::GameObject::Create("EngineASContainer");
        engine::Transform* anchor = sound->Find("Engine");
        go->transform()->SetParent(anchor ? anchor : sound, false);
        container = go->transform();
    }
    engineASContainer = engine::Ref<engine::GameObject>(container->gameObject());
    // Emptied before the specs are checked. An engine without sound specs therefore ends with
    // empty lists and null references, which the mixing passes over, rather than with references
    // to destroyed sources.
    engineAS.clear();
    engineLoadAS.clear();
    engineBrokenAS.clear();
    for (auto* source : {&engineRetentionAS, &engineJakeBrakeAS, &exhaustBrakeLoopAS, &exhaustBrakeEndAS,
                         &penteNaTurbinaAS, &startEngineAS, &stopEngineAS, &startLowBattAS})
        *source = engine::Ref<AudioSource>();

    const EngineSoundSpecs* set = EngineSounds();
    if (!set) return;
    const auto build = [this](const std::string& name, const AssetReferenceAudioClip& clip, bool loop) {
        return engine::Ref<AudioSource>(BuildEngineSource(name, clip, loop));
    };
    // Source i must stay the one for layer i, since ProcessAudio reads window, pitch reference and
    // volume from the specs at the same index. The same holds for the load and broken lists below.
    for (size_t i = 0; i < set->engineSound.size(); ++i)
        engineAS.push_back(build("Engine" + std::to_string(i), set->engineSound[i].clip, true));
    for (size_t i = 0; i < set->engineSoundLoad.size(); ++i)
        engineLoadAS.push_back(build("EngineLoad" + std::to_string(i), set->engineSoundLoad[i].clip, true));
    for (size_t i = 0; i < set->engineBroken.size(); ++i)
        engineBrokenAS.push_back(build("EngineBroken" + std::to_string(i), set->engineBroken[i].clip, true));
    engineRetentionAS = build("EngineRetention", set->engineRetentionSound.clip, true);
    const StartStopSound& startStop = set->startStopSound;
    startEngineAS = build("Start", startStop.startClip, false);
    stopEngineAS = build("Stop", startStop.stopClip, false);
    startLowBattAS = build("StartLowBatt", startStop.lowBatteryStartClip, false);
    // These one-shots get their volume here because the per-step mixing does not touch them.
    startEngineAS->SetVolume(startStop.volume);
    stopEngineAS->SetVolume(startStop.volume);
    startLowBattAS->SetVolume(startStop.lowBatteryStartVolume);
    const EngineSpecs* specs = vehicle ? vehicle->engine.specs : nullptr;
    const EngineBrakeType brakeType = specs ? specs->engineBrakeType : EngineBrakeType::JakeBrake;
    // Only one kind of engine brake gets its sources. The other kind's references stay null, and
    // ProcessAudio tells by that which brake sound to run.
    if (brakeType == EngineBrakeType::JakeBrake) {
        engineJakeBrakeAS = build("EngineJakeBrake", set->engineJakeBrakeSound.clip, true);
    } else {
        exhaustBrakeLoopAS = build("EngineExhausBrakeLoop", set->engineExhaustBrakeSound.loopClip, true);
        exhaustBrakeEndAS = build("EngineExhaustBrakeEnd", set->engineExhaustBrakeSound.endClip, false);
    }
    if (set->penteNaTurbinaSound.fullClip.clip())
        penteNaTurbinaAS = build("PenteNaTurbina", set->penteNaTurbinaSound.fullClip, false);
}

void VehicleSound::OnEnable() {
    // The subscription is kept so that OnDisable can remove exactly this handler. The lambda
    // captures this, so it must not stay subscribed once the component is gone.
    gearSwitched_ = PlayerDriveAssist::GearSwitchedSound += [this] { OnGearSwitched(); };
}

void VehicleSound::OnDisable() {
    PlayerDriveAssist::GearSwitchedSound -= gearSwitched_;
}

// Unloads only the clips held in this component's own fields. Those from GameSounds belong to the
// shared library and are left alone.
void VehicleSound::OnDestroy() {
    hornLoopAC.Unload();
    hornEndAC.Unload();
    cruiseControlAC.Unload();
    for (auto& clip : blinkerAC) clip.Unload();
}

// ---- Per-step mixing ----

void VehicleSound::FixedUpdate() {
    if (initialized_) ProcessAudio();
}

// Mixes one physics step. Without a vehicle nothing happens; without engine sound specs only the
// engine part is skipped, while brake air, wind, tyres, stereo and alarms still run.
void VehicleSound::ProcessAudio() {
    Vehicle* v = vehicle.get();
    const EngineSoundSpecs* set = EngineSounds();
    if (!v) return;
    // Looked up again on each step, so coupling and uncoupling are followed. The cast gives null
    // when nothing is coupled or when the coupled object is not a Trailer.
    trailer = engine::Ref<Trailer>(dynamic_cast<Trailer*>(v->chasis.trailer.get()));
    const Engine& engine = v->engine;
    const float dt = engine::Time::fixedDeltaTime();
    const float rpm = engine.RPM();
    const PlayerDriveAssist* assist = v->playerDriveAssist.get();
    const float throttle = assist ? assist->throttle : 0.0f;

    if (set) {
        // A set without its curve sounds at the engine's own speed.
        const int m = set->rpmMathcherCurve.length() > 0
                          ? static_cast<int>(std::trunc(set->rpmMathcherCurve.Evaluate(rpm)))
                          : static_cast<int>(rpm);
        const float master = set->masterVol;
        // Bounded by both lists, so an index stays valid even if the specs and the built sources
        // differ in length.
        for (size_t i = 0; i < set->engineSound.size() && i < engineAS.size(); ++i) {
            const EngineSound& layer = set->engineSound[i];
            // Only the lower end is tested. Above maxRPM the layer keeps playing with its fade
            // position held at 1, so an ending sound stays at full weight and another layer takes
            // the curve's last value.
            if (rpm >= layer.minRPM) {
                ProcessEngineUnloadAudio(m, engineAS[i].get(), layer.rpmReference,
                                         static_cast<int>(layer.minRPM), static_cast<int>(layer.maxRPM),
                                         layer.volume, master, layer.isAnEndingSound);
            } else {
                StopIfPlaying(engineAS[i].get());
            }
        }
        for (size_t i = 0; i < set->engineSoundLoad.size() && i < engineLoadAS.size(); ++i) {
            const EngineSoundLoad& layer = set->engineSoundLoad[i];
            // Load layers need a running engine, unlike the layers above, which go on while the
            // engine winds down.
            if (engine.isOn && rpm >= layer.minRPM) {
                ProcessEngineLoadAudio(m, engineLoadAS[i].get(), layer.rpmReference,
                                       static_cast<int>(layer.minRPM), static_cast<int>(layer.maxRPM),
                                       layer.volume, master, layer.isAnEndingSound);
            } else {
                StopIfPlaying(engineLoadAS[i].get());
            }
        }
        // The size check comes first because the wear list may be too short to hold the connecting
        // rods. The knocking layers need the rods' health to be down to zero.
        const bool broken = engine.wearingPart.size() > Engine::kConnectingRods &&
                            engine.wearingPart[Engine::kConnectingRods].health <= 0.0f;
        for (size_t i = 0; i < set->engineBroken.size() && i < engineBrokenAS.size(); ++i) {
            const EngineBroken& layer = set->engineBroken[i];
            if (!broken) {
                StopIfPlaying(engineBrokenAS[i].get());
            } else if (rpm >= layer.minRPM) {
                ProcessEngineUnloadAudio(m, engineBrokenAS[i].get(), layer.rpmReference,
                                         static_cast<int>(layer.minRPM), static_cast<int>(layer.maxRPM),
                                         layer.volume, master, layer.isAnEndingSound);
            }
        }
        const EngineRetentionSound& retention = set->engineRetentionSound;
        // Retention is the engine holding the truck back with its brake switched off. The
        // isEngineBrakeOn test keeps it apart from the brake sounds below, which need that switch
        // on.
        if (rpm >= retention.minRPM && rpm <= retention.maxRPM && engine.brakeTorque > 0.0f &&
            !engine.isEngineBrakeOn) {
            ProcessEngineRetentionAudio(m, engineRetentionAS.get(), retention.rpmReference,
                                        static_cast<int>(retention.minRPM),
                                        static_cast<int>(retention.maxRPM), retention.volume);
        } else {
            StopIfPlaying(engineRetentionAS.get());
        }
        // Shared by both brake types. The throttle must be exactly 0, so the lightest touch of the
        // pedal ends the sound, and rpm must lie within the window at both ends.
        const auto braking = [&](float minRPM, float maxRPM) {
            return (engine.isVirtualEngineBrake || engine.brakeTorque > 0.0f) && engine.isEngineBrakeOn &&
                   rpm >= minRPM && rpm <= maxRPM && throttle == 0.0f;
        };
        if (AudioSource* jake = engineJakeBrakeAS.get()) {
            const EngineJakeBrakeSound& record = set->engineJakeBrakeSound;
            if (braking(record.minRPM, record.maxRPM)) {
                ProcessEngineJakeBrakeAudio(m, jake, record.rpmReference, static_cast<int>(record.minRPM),
                                            static_cast<int>(record.maxRPM), record.volume);
            } else if (jake->isPlaying()) {
                // Fades by a share of the present volume instead of cutting off. With a 0.02 s
                // step each pass keeps 80 %, so a volume of 1 falls below 0.01 after 21 steps,
                // about 0.4 s. The threshold is needed because such a fade never reaches zero by
                // itself.
                jake->SetVolume(jake->volume() * (1.0f - Mathf::Clamp01(dt * 10.0f)));
                if (jake->volume() <= 0.01f) jake->Stop();
            }
        }
        if (AudioSource* loop = exhaustBrakeLoopAS.get()) {
            const EngineExhaustBrakeSound& record = set->engineExhaustBrakeSound;
            if (braking(record.minRPM, record.maxRPM)) {
                ProcessEngineExhaustBrakeAudio(
                    m, loop, exhaustBrakeEndAS.get(), record.rpmReference, static_cast<int>(record.minRPM),
                    static_cast<int>(record.maxRPM), record.volume, record.endVolume);
            } else if (loop->isPlaying()) {
                // Twice as fast as the jake brake's fade: a 0.02 s step keeps 60 %, so a volume of
                // 1 is gone after 10 steps. The valve opens once the loop has stopped, letting out
                // whatever pressure had built up.
                loop->SetVolume(loop->volume() * (1.0f - Mathf::Clamp01(dt * 20.0f)));
                if (loop->volume() <= 0.01f) {
                    loop->Stop();
                    OpenReleaseValve(exhaustBrakeEndAS.get(), record.endVolume);
                }
            }
        }
        const PenteNaTurbinaSound& turbo = set->penteNaTurbinaSound;
        if (AudioSource* pente = penteNaTurbinaAS.get(); pente && isPenteInstalled && turbo.fullClip.clip()) {
            if (engine.isVirtualEngineBrake) {
                // Starts only while nothing is playing, so the choice between medium and full clip
                // holds until that clip ends, even if the power changes meanwhile. Once the
                // virtual engine brake goes off, the sound is stopped at once.
                if (engine.virtualEBPower > static_cast<float>(turbo.eBPowerTriggerForMed) &&
                    engine.brakeTorque == 0.0f && !pente->isPlaying()) {
                    const bool full = engine.virtualEBPower > static_cast<float>(turbo.eBPowerTriggerForMax);
                    pente->SetClip(SoundClips::Take(full ? turbo.fullClip : turbo.mediumClip));
                    pente->SetVolume(turbo.volume);
                    pente->Play();
                }
            } else if (pente->isPlaying()) {
                pente->SetVolume(turbo.volume);
                pente->Stop();
            }
        }
    }

    if (brakeAir) {
        // While the brakes hold, pressure only builds up. The release sounds once when both the
        // brake power and the pedal are back at zero, and its clip and volume follow the pressure
        // reached.
        if (v->brake.powerAverage > 0.0f) {
            ProcessBrakeAirSound();
        } else if ((assist ? assist->brake : 0.0f) == 0.0f && Sounds()) {
            // Thresholds are tried from the top: above the maximum the full volume is used, above
            // the medium 90 %, otherwise 30 %.
            if (brakeAirReleaseValve > kBrakeAirMinRelease) {
                const GameSounds* sounds = Sounds();
                const AssetReferenceAudioClip* clip = &sounds->brakeAirMinAC;
                float volume = 0.3f * brakeAirVol;
                if (brakeAirReleaseValve > kBrakeAirMaxRelease) {
                    clip = &sounds->brakeAirMaxAC;
                    volume = brakeAirVol;
                } else if (brakeAirReleaseValve > kBrakeAirMedRelease) {
                    clip = &sounds->brakeAirMedAC;
                    volume = 0.9f * brakeAirVol;
                }
                brakeAir->SetClip(SoundClips::Take(*clip));
                brakeAir->SetVolume(volume);
                brakeAir->Play();
            }
            // Reset even when the pressure was too low to be heard, so that several light taps do
            // not add up to one loud release.
            brakeAirReleaseValve = 0.0f;
        }
    } else {
        engine::Log::Warning("Warning: Falta arrastrar el GO BrakeAir a la variable brakeAir");
    }

    const float kmh = v->kmhRigidbody;
    if (kmh >= static_cast<float>(windMinSpeed)) {
        ProcessBasedVehicleSpeedAudio(static_cast<int>(kmh), windAS.get(), windMinSpeed, windMaxSpeed,
                                      windVol);
    } else {
        StopIfPlaying(windAS.get());
    }

    const Chasis& chasis = v->chasis;
    // Both lists name the surfaces in the same order: asphalt, banquina, terreno, soloLlanta. Keep
    // them matched when adding or moving one.
    SoundSources::MixSlips(
        {slipTyreAsphalt.get(), slipTyreBanquina.get(), slipTyreTerreno.get(), slipTyreSoloLlanta.get()},
        SoundSources::SlipVolumes({minSlipTrigger, maxSlipTrigger, minSpeedMultiplierSlipTrigger,
                                   maxSpeedMultiplierSlipTrigger, maxMultiplierBySpeed},
                                  chasis.slipForAudioAsphalt, chasis.slipForAudioBanquina,
                                  chasis.slipForAudioTerreno, chasis.slipForAudioSoloLlanta, kmh),
        muteTyreSlipSound);

    ProcessStereo();
    ProcessAlarmSound();
    ProcessWaterVaporSound();
}

// Pitch is speed over the clip's reference speed: 1500 rpm on a clip with reference 1200 plays at
// 1.25. The fade position is the place in the window, so 1500 in 1000 to 2000 gives 0.5. An ending
// sound uses that position directly as its weight and keeps rising to the top; others follow
// crossFadeCurve.
void VehicleSound::ProcessEngineUnloadAudio(int rpm, AudioSource* source, float pitchRef, int minRPM,
                                            int maxRPM, float vol, float masterVol, bool isAnEndingSound) {
    if (!source) return;
    const float t =
        Mathf::InverseLerp(static_cast<float>(minRPM), static_cast<float>(maxRPM), static_cast<float>(rpm));
    // A reference of 0 means the clip plays at its natural pitch, and avoids a division by zero.
    source->SetPitch(pitchRef != 0.0f ? static_cast<float>(rpm) / pitchRef : 1.0f);
    const float w = isAnEndingSound ? t : Mathf::Clamp01(crossFadeCurve.Evaluate(t));
    // A layer still in its window while the engine winds down sounds at 60 %.
    const float k = vehicle && vehicle->engine.isOn ? 1.0f : 0.6f;
    source->SetVolume(k * w * vol * masterVol);
    PlayIfSilent(source);
}

// Works like the unload layers but is also scaled by a smoothed throttle, so the load sound swells
// and fades with the pedal instead of jumping.
void VehicleSound::ProcessEngineLoadAudio(int rpm, AudioSource* source, float pitchRef, int minRPM,
                                          int maxRPM, float vol, float masterVol, bool isAnEndingSound) {
    if (!source) return;
    const Vehicle* v = vehicle.get();
    const PlayerDriveAssist* assist = v ? v->playerDriveAssist.get() : nullptr;
    const float throttle = assist ? assist->throttle : 0.0f;
    const float t =
        Mathf::InverseLerp(static_cast<float>(minRPM), static_cast<float>(maxRPM), static_cast<float>(rpm));
    source->SetPitch(pitchRef != 0.0f ? static_cast<float>(rpm) / pitchRef : 1.0f);
    // Each call closes part of the gap to the real throttle: with a 0.02 s step that is 10 %, so
    // going from 0 to full gives 0.1, then 0.19. The clamp prevents overshoot on long steps. The
    // value is a member because it must carry over between calls.
    throttleForEngineLoad +=
        (throttle - throttleForEngineLoad) * Mathf::Clamp01(engine::Time::fixedDeltaTime() * 5.0f);
    const float w = isAnEndingSound ? t : Mathf::Clamp01(crossFadeCurve.Evaluate(t));
    source->SetVolume(throttleForEngineLoad * w * vol * masterVol);
    PlayIfSilent(source);
}

void VehicleSound::ProcessEngineRetentionAudio(int rpm, AudioSource* source, float pitchRef, int minRPM,
                                               int maxRPM, float vol) {
    if (!source) return;
    const float t =
        Mathf::InverseLerp(static_cast<float>(minRPM), static_cast<float>(maxRPM), static_cast<float>(rpm));
    source->SetPitch(pitchRef != 0.0f ? static_cast<float>(rpm) / pitchRef : 1.0f);
    const float volume = source->volume();
    // Eases towards the target volume from whatever the source has now, by 30 % of the gap for a
    // 0.02 s step. The source's own volume serves as the memory, so no extra field is needed.
    source->SetVolume(volume + (t * vol - volume) * Mathf::Clamp01(engine::Time::fixedDeltaTime() * 15.0f));
    PlayIfSilent(source);
}

// Plays the loop while pressure gathers, and opens the valve each time the limit is passed. Under
// long braking this repeats: the loop dips, the valve blows, the pressure returns to 0 and the
// loop comes back.
void VehicleSound::ProcessEngineExhaustBrakeAudio(int rpm, AudioSource* loop, AudioSource* end,
                                                  float pitchRef, int minRPM, int maxRPM, float volLoop,
                                                  float volEnd) {
    if (!loop) return;
    const float dt = engine::Time::fixedDeltaTime();
    const float t =
        Mathf::InverseLerp(static_cast<float>(minRPM), static_cast<float>(maxRPM), static_cast<float>(rpm));
    loop->SetPitch(pitchRef != 0.0f ? static_cast<float>(rpm) / pitchRef : 1.0f);
    const float volume = loop->volume();
    const float g = volume + (t * volLoop - volume) * Mathf::Clamp01(dt * 15.0f);
    const float limit = exhaustReleaseValveLimit;
    // The loop gives way over the last 10 units of pressure before the valve opens.
    loop->SetVolume(Mathf::InverseLerp(limit, limit - 10.0f, exhaustReleaseValve) * g);
    PlayIfSilent(loop);
    // Pressure rises with engine speed: 1500 rpm adds 15 units a second, so higher revs make the
    // valve open more often.
    exhaustReleaseValve += dt * static_cast<float>(rpm) * 0.01f;
    if (exhaustReleaseValve > limit) OpenReleaseValve(end, volEnd);
}

// Reached in two ways, by pressure passing the limit and by the loop fading out after braking. The
// event is raised in both cases, even when there is no end source to play.
void VehicleSound::OpenReleaseValve(AudioSource* end, float vol) {
    // The looks puff the valve's smoke; a truck without them only sounds.
    if (Vehicle* v = vehicle.get()) onExhaustReleaseValveOpened.Invoke(*v);
    if (end) {
        const float limit = exhaustReleaseValveLimit;
        // Volume follows the pressure let go: half the limit gives half of vol, and anything over
        // the limit is held at vol. It must be read before the reset below, and a limit of 0 gives
        // silence instead of a division by zero.
        end->SetVolume(limit != 0.0f ? Mathf::Clamp01(exhaustReleaseValve / limit) * vol : 0.0f);
        PlayIfSilent(end);
    }
    exhaustReleaseValve = 0.0f;
}

// Adds up air demand over time, so both harder and longer braking lead to a louder release.
// ProcessAudio spends the sum and clears it.
void VehicleSound::ProcessBrakeAirSound() {
    if (const Vehicle* v = vehicle.get())
        brakeAirReleaseValve += v->brake.AirDemand() * engine::Time::fixedDeltaTime();
}

// Volume rises linearly from 0 at minSpeed to vol at maxSpeed and stays there above it. Since the
// source starts at the threshold, it comes in from silence.
void VehicleSound::ProcessBasedVehicleSpeedAudio(int speed, AudioSource* source, int minSpeed, int maxSpeed,
                                                 float vol) {
    if (!source) return;
    source->SetVolume(Mathf::InverseLerp(static_cast<float>(minSpeed), static_cast<float>(maxSpeed),
                                         static_cast<float>(speed)) *
                      vol);
    PlayIfSilent(source);
}

// Makes the alarms weaken with the battery. Only the reversing beep is started and stopped here;
// the other two alarms just have their volume and pitch kept up to date.
void VehicleSound::ProcessAlarmSound() {
    const Vehicle* v = vehicle.get();
    if (!v) return;
    // Gives 0 at a tension of 3 or less and 1 from 25.5 up. A tension of 14.25 gives 0.5, which
    // halves the volume but lowers the pitch only to 0.95 of normal, since pitch never drops by
    // more than a tenth.
    const float b = Mathf::Clamp01((v->battery.tension - 3.0f) / 22.5f);
    const float f = 0.9f + 0.1f * b;
    if (AudioSource* s = reverseBip.get()) {
        s->SetVolume(b * reverseBipVol);
        s->SetPitch(f * reverseBipPitch);
        // Follows the selector as well as the gearbox, so on an automatic the beep begins as soon
        // as reverse is selected. Without contact it stays silent.
        const bool reversing =
            v->engine.isContactOn &&
            (v->gearBox.isInReverse || v->gearBox.autoSelection == AutoGearBoxSelection::Reverse);
        if (reversing) {
            PlayIfSilent(s);
        } else {
            StopIfPlaying(s);
        }
    }
    if (AudioSource* s = continuousAlarm.get()) {
        s->SetVolume(b * continuousAlarmVol);
        s->SetPitch(f * continuousAlarmPitch);
    }
    if (AudioSource* s = intermittentAlarm.get()) {
        s->SetVolume(b * intermittentAlarmVol);
        s->SetPitch(f * intermittentAlarmPitch);
    }
}

void VehicleSound::ProcessWaterVaporSound() {
    const Vehicle* v = vehicle.get();
    AudioSource* s = waterVapor.get();
    if (!v || !s) return;
    const float temp = v->engine.refrigerantTemp;
    if (temp > 110.0f) {
        PlayIfSilent(s);
    } else {
        StopIfPlaying(s);
    }
    // Set on each step, even when stopped, so the volume already fits the temperature when the
    // hiss is next heard.
    s->SetVolume(waterVaporVolCurve.Evaluate(temp));
}

// Gives an empty string for a null source or one without a clip, so callers need no check of their
// own.
std::string VehicleSound::ClipName(const AudioSource* source) {
    return source && source->clip() ? source->clip()->name() : std::string();
}

}  // namespace game
