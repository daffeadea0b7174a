/*
 * Keeps one looping music source alive for the menu and swaps its clip as screens and jobs change.
 * Muting and unmuting store the switch and set a target volume, and the fixed step then moves the
 * source towards it. Awake loads both tracks at zero volume, Start reads the stored switch to
 * begin muted or playing, and from then on a clip change starts playback at once unless the music
 * is muted.
 */
#include "game/ui/menu/MenuAudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/core/PlayerManager.h"
#include "game/presentation/AudioVolumes.h"
#include "game/presentation/SoundManager.h"
#include "game/ui/menu/UIMainMenu.h"

namespace game {

namespace {

// Shares the pointer with an empty owner, so the result never deletes the clip and doesn't keep it
// loaded either. It must not be used after the track is unloaded.
std::shared_ptr<engine::AudioClip> Shared(engine::AudioClip* clip) {
    // The loader keeps the clip while the reference holds it.
    return clip ? std::shared_ptr<engine::AudioClip>(std::shared_ptr<void>(), clip) : nullptr;
}

}  // namespace

void MenuAudioManager::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<engine::AudioSource>();
    audioSource->SetLoop(true);
    audioSource->SetPlayOnAwake(false);
    audioSource->SetSpatialBlend(0);
    audioSource->SetOutputAudioMixerGroup(SoundManager::Group("Music"));
    // The level's fade-out leaves the master down when the player comes back from a drive.
    SoundManager::MasterMixer()->ClearFloat("MasterVol");
    // The player's stored volumes from the first sound of the run.
    AudioVolumes::ApplyHeld();
    if (!music_a) {
        menuTrack_.Load();
        music_a = Shared(menuTrack_.clip());
    }
    if (!music_b) {
        settingsTrack_.Load();
        music_b = Shared(settingsTrack_.clip());
    }
    // Silent until the glide brings it in.
    audioSource->SetVolume(0);
    if (!audioSource->clip()) audioSource->SetClip(music_a);
}

void MenuAudioManager::Start() {
    // Again once the boot has loaded the stored settings (the menu may be built before).
    AudioVolumes::ApplyHeld();
    // At the first frame, once the scene has given the icon.
    if (engine::PlayerPrefs::GetInt(kMutedKey, 0) != 0) {
        MuteImmediately();
    } else {
        PlayMode();
    }
    started_ = true;
}

void MenuAudioManager::OnEnable() {
    menuOpened_ = UIMainMenu::onOpen += [this] { PlayMusic(music_a); };
    jobAccepted_ = PlayerManager::onJobAccepted += [this](const auto&) { PlayMusic(music_a); };
    jobCancelled_ = PlayerManager::onJobCancelled += [this] { PlayMusic(music_a); };
}

void MenuAudioManager::OnDisable() {
    UIMainMenu::onOpen -= menuOpened_;
    PlayerManager::onJobAccepted -= jobAccepted_;
    PlayerManager::onJobCancelled -= jobCancelled_;
}

void MenuAudioManager::OnDestroy() {
    // Stopped before the tracks unload, because the source's clip is a pointer that owns nothing.
    if (audioSource) audioSource->Stop();
    menuTrack_.Unload();
    settingsTrack_.Unload();
}

void MenuAudioManager::SetIcon(const engine::Color& color) {
    if (audioIcon) audioIcon->SetColor(color);
}

void MenuAudioManager::SwitchMute() {
    if (isMuted) {
        PlayMode();
    } else {
        MuteMode();
    }
}

// Leaves the source running so the music fades out instead of cutting off. Unmuting during the
// fade rewinds the track but raises the volume from where it stands.
void MenuAudioManager::MuteMode() {
    targetVolume = 0;
    SetIcon(colorMuted);
    engine::PlayerPrefs::SetInt(kMutedKey, 1);
    engine::PlayerPrefs::Save();
    isMuted = true;
}

void MenuAudioManager::PlayMode() {
    targetVolume = kPlayingVolume;
    if (audioSource) {
        audioSource->SetTime(0);
        audioSource->Play();
    }
    SetIcon(colorPlaying);
    isMuted = false;
    engine::PlayerPrefs::SetInt(kMutedKey, 0);
    engine::PlayerPrefs::Save();
}

void MenuAudioManager::MuteImmediately() {
    if (audioSource) {
        audioSource->Stop();
        audioSource->SetVolume(0);
    }
    targetVolume = 0;
    SetIcon(colorMuted);
    engine::PlayerPrefs::SetInt(kMutedKey, 1);
    engine::PlayerPrefs::Save();
    isMuted = true;
}

void MenuAudioManager::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = audioSource.get();
    // Asking for the clip already set does nothing, so moving between menu screens doesn't restart
    // the track. While muted, or before Start, only the clip changes, and the next PlayMode plays
    // it.
    if (!source || source->clip() == clip) return;
    source->SetClip(clip);
    if (!isMuted && started_) source->Play();
}

void MenuAudioManager::FixedUpdate() {
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    const float step = engine::Time::fixedDeltaTime();
    const float volume = source->volume();
    // Clamped on both sides, so the volume lands exactly on the target. With a step of 0.02 s, the
    // way from 0 to 0.15 takes eight steps, the last one shortened.
    source->SetVolume(volume < targetVolume ? std::min(volume + step, targetVolume)
                                            : std::max(volume - step, targetVolume));
}

}  // namespace game
