#include "game/dealer/MenuSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/data/GameSounds.h"
#include "game/dealer/MenuTyreInflation.h"
#include "game/presentation/SoundClips.h"
#include "game/presentation/SoundManager.h"

namespace game {

namespace {

engine::AudioSource* SourceUnder(engine::Transform* sound, const char* name,
                                 const AssetReferenceAudioClip* clip, float volume) {
    engine::Transform* child = sound->Find(name);
    if (!child) {
        child = engine::GameObject::Create(name)->transform();
        child->SetParent(sound, false);
    }
    engine::AudioSource* source = child->gameObject()->GetComponent<engine::AudioSource>();
    if (!source) source = child->gameObject()->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(false);
    source->SetVolume(volume);
    // With the vehicles' other sounds, under the effects volume.
    source->SetOutputAudioMixerGroup(SoundManager::Group("Truck"));
    if (clip) source->SetClip(SoundClips::Take(*clip));
    return source;
}

}  // namespace

void MenuSound::Awake() {
    engine::Transform* sound = transform()->Find("Sound");
    if (!sound) {
        sound = engine::GameObject::Create("Sound")->transform();
        sound->SetParent(transform(), false);
    }
    const GameSounds* sounds = SoundClips::Sounds();
    switchRelationAir = SourceUnder(sound, "SwitchRelationAirAS", sounds ? &sounds->switchRelationAirAC : nullptr,
                                    switchRelationAirVol);
    axleLift = SourceUnder(sound, "AxleLiftAS", sounds ? &sounds->axleLiftAC : nullptr, axleLiftVol);
    airMachineBip =
        SourceUnder(sound, "AirMachineBipAS", sounds ? &sounds->airMachineAC : nullptr, airMachineBipVol);
    airMachineFinishBip = SourceUnder(sound, "AirMachineFinishBipAS",
                                      sounds ? &sounds->airMachineFinishAC : nullptr, airMachineFinishBipVol);
}

void MenuSound::OnEnable() {
    // The stage's inflation says when it starts and ends; the sound follows it.
    started_ = MenuTyreInflation::OnTyreAirStartChange += [this](Wheel&) {
        const bool running = inflating_;
        inflating_ = true;
        if (!running) StartCoroutine(PlayTyreInflateSound(), "PlayTyreInflateSound");
    };
    stopped_ = MenuTyreInflation::OnTyreAirStopChange += [this](Wheel&) { inflating_ = false; };
}

void MenuSound::OnDisable() {
    MenuTyreInflation::OnTyreAirStartChange -= started_;
    MenuTyreInflation::OnTyreAirStopChange -= stopped_;
    inflating_ = false;
    SoundClips::StopIfPlaying(axleLift.get());
}

engine::Routine MenuSound::PlayTyreInflateSound() {
    SoundClips::PlayIfSilent(axleLift.get());
    float timer = kValveEverySeconds;
    while (inflating_) {
        if (timer > 0) {
            timer -= engine::Time::deltaTime();
        } else {
            timer = kValveEverySeconds;
            SoundClips::PlayIfSilent(switchRelationAir.get());
        }
        co_await engine::WaitForFixedUpdate();
    }
    SoundClips::StopIfPlaying(axleLift.get());
}

void MenuSound::PlayAirMachineBip() {
    SoundClips::PlayIfSilent(airMachineBip.get());
}

void MenuSound::PlayAirMachineFinishBip() {
    SoundClips::PlayIfSilent(airMachineFinishBip.get());
}

}  // namespace game
