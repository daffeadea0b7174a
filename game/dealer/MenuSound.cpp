/*
 * Sets up the menu's four air sounds and plays them on request. Awake finds or creates their
 * sources under a "Sound" child, and SetVehicle or SetTrailer notes whose tyres to follow.
 * PlayTyreInflateSound then runs as a coroutine while that vehicle inflates, and isPumping reads
 * the counter it keeps.
 */
#include "game/dealer/MenuSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/data/GameSounds.h"
#include "game/dealer/TrailerConcessionary.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/presentation/SoundClips.h"
#include "game/presentation/SoundManager.h"

namespace game {

namespace {

// An existing child and source are reused, but loop, volume and mixer group are set again either
// way, overriding what the scene gave them.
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
    // Without a clip the source keeps whatever it already had.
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

void MenuSound::OnDisable() {
    // The routine stops the pump only after its loop ends, so it is also stopped here.
    SoundClips::StopIfPlaying(axleLift.get());
}

// Clearing the other link keeps one of the two set at most, which is what the routine's choice
// relies on.
void MenuSound::SetVehicle(VehicleConcessionary* v) {
    vehicle = v;
    trailer = nullptr;
}

void MenuSound::SetTrailer(TrailerConcessionary* t) {
    trailer = t;
    vehicle = nullptr;
}

engine::Routine MenuSound::PlayTyreInflateSound() {
    SoundClips::PlayIfSilent(axleLift.get());
    // Starting at the full interval means the valve is first heard after the wait, not together
    // with the pump.
    float timer = kValveEverySeconds;
    // The choice and both links are copied, so a vehicle registered later does not redirect a
    // sound already running. If the truck goes away, the flag makes the test false instead of
    // turning to the trailer.
    const bool followTruck = static_cast<bool>(vehicle);
    const engine::Ref<VehicleConcessionary> truck = vehicle;
    const engine::Ref<TrailerConcessionary> towed = trailer;
    const auto inflating = [&] {
        if (followTruck) return truck && truck->IsInflatingTyre();
        return towed && towed->IsInflatingTyre();
    };
    // Counted while it runs, however it ends.
    struct Running {
        int& count;
        explicit Running(int& c) : count(c) { ++count; }
        ~Running() { --count; }
    } running(pumping_);
    while (inflating()) {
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
