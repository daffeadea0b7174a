/*
 * Gives the trailer its sounds through seven audio sources kept under a child object named Sound.
 * Init creates the sources and loads their clips, so it has to run before the others can be heard.
 * The slip loops are remixed each physics step from the slip values the trailer holds, while
 * bangs, coupling and legs are played on request. ProcessAudio also starts the legs sound itself
 * while the legs are being raised.
 */
#include "game/presentation/TrailerSound.h"

#include "engine/core/Log.h"
#include "game/data/GameSounds.h"
#include "game/presentation/SoundClips.h"
#include "game/presentation/SoundSources.h"
#include "game/trailer/Trailer.h"

namespace game {

namespace {

using engine::AudioSource;
using engine::Mathf;

void Trace(std::string_view line) {
    engine::Log::Info(std::string("[TrailerSound] ") + std::string(line));
}

}  // namespace

// The Sound child is created on first use, then found again by name by the later calls.
AudioSource* TrailerSound::Source(const char* child) {
    engine::Transform* sound = transform()->Find("Sound");
    if (!sound) {
        engine::GameObject* go = engine::GameObject::Create("Sound");
        go->transform()->SetParent(transform(), false);
        sound = go->transform();
    }
    return SoundSources::Named(*sound, child, nullptr, "Truck", 4.0f, 120.0f);
}

void TrailerSound::Init(Trailer& t) {
    trailer = engine::Ref<Trailer>(&t);
    bumpMetalAS = Source("BumpMetalAS");
    hookingAS = Source("HookingAS");
    slipTyreAsphalt = Source("TyreSlipAsphaltAS");
    slipTyreBanquina = Source("TyreSlipBanquinaAS");
    slipTyreTerreno = Source("TyreSlipTerrenoAS");
    slipTyreSoloLlanta = Source("TyreSlipSoloLlantaAS");
    legsAS = Source("LegsAS");
    const GameSounds* sounds = SoundClips::Sounds();
    // The sources are made before this check, so they exist even without a sound library, but then
    // they have no clip from here.
    if (!sounds) return;
    hookingAS->SetClip(SoundClips::Take(sounds->hookingAC));
    hookingAS->SetVolume(hookingVol);
    slipTyreAsphalt->SetClip(SoundClips::Take(sounds->slipTyreAsphaltTrailersAC));
    slipTyreBanquina->SetClip(SoundClips::Take(sounds->slipTyreBanquinaAC));
    slipTyreBanquina->SetPitch(2.5f);
    slipTyreTerreno->SetClip(SoundClips::Take(sounds->slipTyreTerrenoAC));
    slipTyreTerreno->SetPitch(2.5f);
    slipTyreSoloLlanta->SetClip(SoundClips::Take(sounds->slipTyreSoloLlantaAC));
    for (AudioSource* slip :
         {slipTyreAsphalt.get(), slipTyreBanquina.get(), slipTyreTerreno.get(), slipTyreSoloLlanta.get()}) {
        slip->SetLoop(true);
        // The loops start silent; their level comes from MixSlips in ProcessAudio.
        slip->SetVolume(0.0f);
    }
    legsAS->SetClip(SoundClips::Take(sounds->legsAC));
    legsAS->SetVolume(legsVol);
}

void TrailerSound::PlayBumpMetalSound(float force, float) {
    AudioSource* s = bumpMetalAS.get();
    const GameSounds* sounds = SoundClips::Sounds();
    // A bang arriving while another still sounds is dropped, not queued or mixed in.
    if (!s || s->isPlaying() || !sounds || sounds->bumpMetalAC.empty()) return;
    // The pick is used directly as an index, so this relies on the integer Range leaving out its
    // upper bound.
    const int pick = SoundClips::Variety().Range(0, static_cast<int>(sounds->bumpMetalAC.size()));
    s->SetClip(SoundClips::Take(sounds->bumpMetalAC[static_cast<size_t>(pick)]));
    s->SetPitch(SoundClips::Variety().Range(0.8f, 1.0f));
    // 80000 N gives volume 0.5; 160000 N and above give 1.
    s->SetVolume(Mathf::Clamp01(force / kFullBangForce));
    s->Play();
}

void TrailerSound::PlayHookingSound() {
    SoundClips::PlayIfSilentAt(hookingAS.get(), hookingVol);
}

// Stops before playing, so each call restarts the crank from its beginning, whereas the hooking
// sound is left to finish.
void TrailerSound::PlayLegsSound() {
    AudioSource* s = legsAS.get();
    if (!s) return;
    s->SetVolume(legsVol);
    s->Stop();
    s->Play();
}

void TrailerSound::FixedUpdate() {
    ProcessAudio();
}

void TrailerSound::ProcessAudio() {
    const Trailer* t = trailer.get();
    if (!t) return;
    // Traces just the first pass that has a trailer, as the flag is set at the end; otherwise the
    // log would fill at every physics step.
    const bool trace = !isDebuggedProcessAudio;
    if (trace) {
        Trace("ProcessAudio() - Start.");
        Trace("Region Tyres Sound - Start");
        Trace("Region Asphalt Sound - Start");
        Trace("Region Asphalt Sound - Trailer " + t->gameObject()->name());
        Trace("Region Asphalt Sound - trailer.SlipForAudioAsphalt " + std::to_string(t->slipForAudioAsphalt));
    }
    // The sources and the slip values are matched by position: asphalt, banquina, terreno, solo
    // llanta. Reordering one list alone would play a slip on the wrong ground's sound.
    SoundSources::MixSlips(
        {slipTyreAsphalt.get(), slipTyreBanquina.get(), slipTyreTerreno.get(), slipTyreSoloLlanta.get()},
        SoundSources::SlipVolumes({minSlipTrigger, maxSlipTrigger, minSpeedMultiplierSlipTrigger,
                                   maxSpeedMultiplierSlipTrigger, maxMultiplierBySpeed},
                                  t->slipForAudioAsphalt, t->slipForAudioBanquina, t->slipForAudioTerreno,
                                  t->slipForAudioSoloLlanta, t->kmhRigidbody),
        false);
    if (trace) {
        Trace("Region Asphalt Sound - Finish");
        for (const char* region : {"Shoulder", "Terrain", "Rim"}) {
            Trace(std::string("Region ") + region + " Sound - Start");
            Trace(std::string("Region ") + region + " Sound - Finish");
        }
        Trace("Region Tyres Sound - Finish");
        Trace("Region Legs Sound - Start");
    }
    AudioSource* legs = legsAS.get();
    // The function is tested before it is called because calling an empty std::function throws.
    if (t->isLegsRaising && legs && !legs->isPlaying() && legsMayBeHeard && legsMayBeHeard())
        SoundClips::PlayIfSilentAt(legs, legsVol);
    if (trace) {
        Trace("Region Legs Sound - Finish");
        Trace("ProcessAudio() - Finish.");
        isDebuggedProcessAudio = true;
    }
}

}  // namespace game
