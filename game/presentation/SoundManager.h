#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Singleton.h"
#include "game/data/AssetReferences.h"

namespace game {

class CameraManager;

// The driving level's mixer and the sounds that belong to no vehicle. It owns the master mixer's
// exposed levels, so it mutes, unmutes and fades everything heard, and sets the cab's inside and
// outside levels by camera position; it plays the rain, the thunder, the truck's door as the driver
// gets in and out, and the end-of-job cash sounds.
//
// The mixer: "Master" over "InsideCabine" (the cab's own sounds and the stereo) and "OutsideCabine"
// (engine, the truck's outside sounds, the weather), with the exposed levels "MasterVol",
// "InsideCabineVol", "OutsideCabineVol" (dB) and "OutsideCabineCutoff" (Hz, the outside low-pass).
class SoundManager : public Singleton<SoundManager> {
  public:
    static constexpr float kFadeDbPerSecond = 60.0f;  // dB per second of a master fade
    static constexpr float kMutedDb = -80.0f;
    static constexpr float kCabOutsideDb = -3.0f;            // the outside heard from the cab
    static constexpr float kCabOutsideCutoffHz = 5000.0f;    // through the cab's walls
    static constexpr float kOpenOutsideCutoffHz = 20000.0f;  // from outside

    bool initialized = false;
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<engine::AudioSource> rainChannel, stormChannel, thunderChannel, commonFXChannel;
    engine::Ref<engine::AudioSource> cashCount, cashDing, registerCash;
    AssetReferenceAudioClip rainInside{"rain_loop"}, rainOutside{"rain_loop"};
    std::vector<AssetReferenceAudioClip> storms{AssetReferenceAudioClip{"storm_loop"}};
    std::vector<AssetReferenceAudioClip> thunders{AssetReferenceAudioClip{"thunder"}};
    AssetReferenceAudioClip truckDoorOpen{"door_open"}, truckDoorClose{"door_close"};
    AssetReferenceAudioClip cashCountAC{"cash_count_loop"}, cashDingAC{"ding"},
        registerCashAC{"cash_register"};
    bool doingStorm = false;

    // The level's master mixer; one for the run, its levels back to their start when a manager
    // wakes and when it goes.
    static const std::shared_ptr<engine::AudioMixer>& MasterMixer();
    // The first group whose path ends with `name` ("Engine", "InsideCabine/Cab"); the master when none.
    static std::shared_ptr<engine::AudioMixerGroup> Group(std::string_view name);
    // The mixer's exposed level, dB or Hz.
    static float MixerValue(std::string_view parameter);
    static void ClearMixerLevels();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    void Init();
    void MuteAllSound();
    void UnMuteAllSound();
    void StartFadeInMasterChannel();
    void StartFadeOutMasterChannel();
    void SetInsideCabineAudio(float volume);
    void SetOutsideCabineAudio(float volume, float cutoff);
    void OnCameraEnterTruckMode();
    void OnCameraExitTruckMode();
    void PlayThunderSound();
    void PlayCashDing();
    void PlayCashCount();
    void StopCashCount();

  private:
    engine::Routine FadeInMasterChannel();
    engine::Routine FadeOutMasterChannel();
    engine::AudioSource* Channel(const char* name, const char* group, bool loop);
    static void SetMaster(float db);
    void PlayDoor(const AssetReferenceAudioClip& clip);

    engine::EventHandle enterTruck_, exitTruck_;
};

}  // namespace game
