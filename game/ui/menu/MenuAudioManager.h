#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "game/data/AssetReferences.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
}  // namespace engine

namespace game {

// The menu's background music: one track for the menu's screens, one for the settings, and a mute
// switch kept across runs under "menuMusicMuted". The volume glides to its target by at most 1
// per second of game time.
class MenuAudioManager : public engine::Behaviour {
  public:
    static constexpr const char* kMutedKey = "menuMusicMuted";
    static constexpr float kPlayingVolume = 0.15f;
    static constexpr const char* kMenuTrack = "music_menu_1";
    static constexpr const char* kSettingsTrack = "music_menu_2";

    std::shared_ptr<engine::AudioClip> music_a;  // the menu's screens
    std::shared_ptr<engine::AudioClip> music_b;  // the settings screen
    engine::Ref<engine::AudioSource> audioSource;
    bool isMuted = false;
    engine::Ref<engine::Image> audioIcon;
    engine::Color colorPlaying{1.0f, 0.60f, 0.16f, 1};
    engine::Color colorMuted{0.63f, 0.67f, 0.72f, 0.6f};
    float targetVolume = kPlayingVolume;

    // The menu's music button.
    void SwitchMute();
    void MuteMode();
    void PlayMode();
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip);
    // For the screens built elsewhere: the settings hub's opening plays `music_b`, the other
    // screens' `music_a`.
    void OnSettingsOpened() { PlayMusic(music_b); }
    void OnMenuScreenOpened() { PlayMusic(music_a); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

  private:
    void MuteImmediately();
    void SetIcon(const engine::Color& color);

    AssetReferenceAudioClip menuTrack_{kMenuTrack};
    AssetReferenceAudioClip settingsTrack_{kSettingsTrack};
    bool started_ = false;
    engine::EventHandle menuOpened_, jobAccepted_, jobCancelled_;
};

}  // namespace game
