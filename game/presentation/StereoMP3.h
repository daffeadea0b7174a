#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/FolderMusicPlayer.h"
#include "engine/core/Core.h"

namespace game {

class Vehicle;
class CameraManager;
class StereoFace;

enum class StereoSource { CD = 0, USB_IPOD = 1 };
enum class StereoStatus { Playing = 0, Stopped = 1, Paused = 2 };
// What the screen shows: the track, the source or the volume.
enum class StereoDataType { Tag = 0, Source = 1, Volume = 2 };

// The music player in the cab of the driving level. Two sources: CD plays the game's built-in songs,
// USB the player's own music files from the game's music folder. It needs the ignition and a battery
// of at least 14 V; losing either turns it off. Both sources sound from the truck's stereo.
class StereoMP3 : public engine::Behaviour {
  public:
    static constexpr float kMinTension = 14.0f;      // V of battery it needs
    static constexpr float kCdStartDelay = 1.5f;     // s from pressing play to the first note
    static constexpr float kSourceShowSeconds = 2;   // s the screen shows a new source
    static constexpr float kVolumeShowSeconds = 2;   // s the screen shows a new volume
    static constexpr float kPowerOnShowSeconds = 4;  // s the screen shows the source after power-on

    engine::Ref<Vehicle> vehicle;
    engine::Ref<CameraManager> cameraManager;
    bool isOn = false;
    StereoSource source = StereoSource::CD;
    StereoStatus status = StereoStatus::Stopped;
    engine::Ref<engine::GameObject> screen, lights;
    engine::Ref<engine::FolderMusicPlayer> simplePlayer;
    engine::Ref<engine::AudioSource> cdAudioSource;
    // The screen's three lines.
    std::string labelArtist, labelTitle, labelSource;
    std::string artist, title;
    int cdQtyTracks = 0;
    int cdCurrentTrack = 0;
    float volume = 0.5f;           // 0..1, both sources
    float timerSource = 0.0f;      // s left showing the source
    float timerVolume = 0.0f;      // s left showing the volume
    std::string musicPath;         // the player's music folder
    engine::Ref<StereoFace> face;  // its screen and buttons in the cab

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // When the level is ready to play.
    void Init();
    // The buttons.
    void PowerSwitch();
    void SourceSwitch();
    void PlayPauseButton();
    void NextButton();
    void PrevButton();
    void VolumeUpButton();
    void VolumeDownButton();
    void SwitchToStereoCam();

    void TurnOn();
    void TurnOff();
    void SetSourceToUSB();
    void SetSourceToCD();
    void PlayCDSong(int i);
    void StopCDSong();
    void RefreshScreenData(StereoDataType type);
    bool initialized() const { return initialized_; }

  private:
    engine::Routine CheckForTension();
    bool HasPower() const;
    void BuildFace();
    // The sources ride on the truck's stereo and go with the truck.
    bool HasSources() const { return simplePlayer && cdAudioSource; }
    bool OffSaysSo() const;
    void ApplyVolume();
    void StepVolume(float step, const char* line);

    // The dashboard radio is switched off by hand while the player plays, and back on after.
    void SilenceRadio(bool silence);

    engine::EventHandle readyToPlay_;
    bool silencedRadio_ = false;
    bool initialized_ = false;
};

}  // namespace game
