#pragma once

// The player's truck as it is heard. At set-up it builds its audio sources under the truck's child
// "Sound" (the engine layers from the engine's sound set, then one source per fixed sound), gives them
// their clips from the global sounds and restores the stereo's song and the blow-off flag from the
// truck's record. Every physics step it mixes the continuous sounds in a fixed order: engine layers
// cross-faded by rpm, load layers weighted by the smoothed throttle, a broken engine's knock, the
// overrun, the engine and exhaust brakes, the turbo blow-off, service-brake air, wind, tyre slip on
// four grounds, the dashboard stereo, the beepers' level and the coolant hiss. The other parts of the
// truck trigger the event sounds (ignition, crashes, horn, blinkers, shifts...) through TruckSounds.
//
// Units: volumes 0..1, pitches as playback-speed factors, speeds km/h, forces N, rpm engine rpm.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/math/AnimationCurve.h"
#include "game/data/AssetReferences.h"
#include "game/presentation/AlarmType.h"
#include "game/truck/TruckSounds.h"

namespace game {

class Vehicle;
class Trailer;
class Cockpit;
class EngineSoundSpecs;
struct StereoSaveData;

class VehicleSound : public TruckSounds {
  public:
    using ReleaseValveOpened = engine::Event<Vehicle&>;
    // The exhaust brake's release valve blew: the looks show its puff.
    static inline ReleaseValveOpened onExhaustReleaseValveOpened;

    static constexpr float kStereoStartDelay = 1.5f;  // s from a song's start to its first note
    static constexpr float kBrakeAirMinRelease = 250.0f;
    static constexpr float kBrakeAirMedRelease = 4000.0f;
    static constexpr float kBrakeAirMaxRelease = 10000.0f;

    engine::Ref<Vehicle> vehicle;
    engine::Ref<Trailer> trailer;  // the coupled trailer, followed every step
    engine::Ref<engine::Transform> soundsContainer;
    bool muteTyreSlipSound = false;
    // Gain of a layer over its place 0..1 in its rpm window: up over the first 30 %, down over the
    // last 30 %, so the neighbours' fades meet.
    engine::AnimationCurve crossFadeCurve{{0.0f, 0.0f}, {0.3f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}};
    // Gain of the engine over distance / engineMaxDistance.
    engine::AnimationCurve volumeRolloffCurve{{0.0f, 1.0f}, {0.1f, 0.7f}, {0.35f, 0.3f}, {1.0f, 0.0f}};
    engine::Ref<engine::GameObject> engineASContainer;
    float engineMinDistance = 5.0f;   // m
    float engineMaxDistance = 90.0f;  // m
    bool isPenteInstalled = false;

    float switchRelationAirVol = 0.7f, brakeAirVol = 0.9f, axleLiftVol = 0.4f;
    engine::Ref<engine::AudioSource> switchRelationAir, brakeAir, axleLift;
    AssetReferenceAudioClip hornLoopAC{"horn"}, hornEndAC{"horn_end"};
    float hornVol = 1.0f, hornPitch = 1.0f;
    engine::Ref<engine::AudioSource> hornLoopAS, hornEndAS;
    float reverseBipVol = 0.4f, reverseBipPitch = 1.0f;
    float continuousAlarmVol = 0.1f, continuousAlarmPitch = 1.0f;
    float intermittentAlarmVol = 0.1f, intermittentAlarmPitch = 1.0f;
    engine::Ref<engine::AudioSource> reverseBip, continuousAlarm, intermittentAlarm;
    std::array<engine::Ref<engine::AudioSource>, 4> crashSoundAS, brokenGlassAS;
    engine::Ref<engine::AudioSource> suspensionFrontHitL, suspensionFrontHitR, suspensionRearHitL,
        suspensionRearHitR;
    // Relay clicks: 0 as the indicator lights, 1 as it goes dark.
    std::array<AssetReferenceAudioClip, 2> blinkerAC{AssetReferenceAudioClip{"turn_signal_click"},
                                                     AssetReferenceAudioClip{"turn_signal_off"}};
    float blinkerVol = 0.5f;
    engine::Ref<engine::AudioSource> blinkerAS;
    float wiperVol = 0.6f;
    engine::Ref<engine::AudioSource> wiperAS;
    float minSlipTrigger = 0.25f, maxSlipTrigger = 1.0f;
    float minSpeedMultiplierSlipTrigger = 10.0f, maxSpeedMultiplierSlipTrigger = 80.0f;  // km/h
    float maxMultiplierBySpeed = 2.0f;
    engine::Ref<engine::AudioSource> slipTyreAsphalt, slipTyreBanquina, slipTyreTerreno, slipTyreSoloLlanta;
    int windMinSpeed = 40, windMaxSpeed = 90;  // km/h
    float windVol = 1.0f;
    engine::Ref<engine::AudioSource> windAS;
    float shiftGearVol = 0.6f;
    engine::Ref<engine::AudioSource> shiftGear;
    float missedClutchVol = 0.5f;
    engine::Ref<engine::AudioSource> missedClutchAS;
    // Hiss volume over coolant temperature, °C.
    engine::AnimationCurve waterVaporVolCurve{{110.0f, 0.0f}, {115.0f, 0.3f}, {130.0f, 0.8f}};
    engine::Ref<engine::AudioSource> waterVapor;
    float contactKeyVol = 1.0f;
    engine::Ref<engine::AudioSource> contactKey;

    // Dashboard stereo.
    bool isStereoInPlayMode = false;
    float stereoVol = 0.7f;
    int currentSong = 0;
    float currentSongTimeSeconds = 0.0f;  // s into the song
    int stereoMin = 0, stereoSeg = 0;     // the position as minutes and seconds
    std::string currentSongTimeText, currentSongName, currentBandName;
    engine::Ref<engine::AudioSource> stereoMusicAS;

    float tyreExplodeVol = 1.0f;
    engine::Ref<engine::AudioSource> tyreExplode;
    float tyreBreakVol = 1.0f;
    engine::Ref<engine::AudioSource> tyreBreak;
    float throttleForEngineLoad = 0.0f;      // smoothed throttle, 0..1
    float exhaustReleaseValve = 0.0f;        // exhaust-brake pressure, rpm·s / 100
    float exhaustReleaseValveLimit = 30.0f;  // pressure at which the valve opens
    float brakeAirReleaseValve = 0.0f;       // service-brake air used since the pedal went down, N·m·s
    engine::Ref<engine::AudioSource> palancaEngancheAS;
    float palancaEngancheVol = 1.0f;
    engine::Ref<engine::AudioSource> cruiseControlBipAS;
    AssetReferenceAudioClip cruiseControlAC{"cruise_beep"};
    float cruiseControlVol = 0.5f;

    // The engine's sources, in the order of its sound set.
    std::vector<engine::Ref<engine::AudioSource>> engineAS, engineLoadAS, engineBrokenAS;
    engine::Ref<engine::AudioSource> engineRetentionAS, engineJakeBrakeAS, exhaustBrakeLoopAS,
        exhaustBrakeEndAS, penteNaTurbinaAS, startEngineAS, stopEngineAS, startLowBattAS;

    // Set-up, from the truck's Init, right after the engine's sounds were loaded.
    void Init(Vehicle& v) override;
    void SetAudioSources();
    void SetAudioClips();
    void LoadPP();
    void UpdateEngineSounds() override;
    void InstallPente(bool installed) { isPenteInstalled = installed; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void ProcessAudio();

    // Per-step processors (the rpm is the matched rpm).
    void ProcessEngineUnloadAudio(int rpm, engine::AudioSource* source, float pitchRef, int minRPM,
                                  int maxRPM, float vol, float masterVol, bool isAnEndingSound);
    void ProcessEngineLoadAudio(int rpm, engine::AudioSource* source, float pitchRef, int minRPM, int maxRPM,
                                float vol, float masterVol, bool isAnEndingSound);
    void ProcessEngineRetentionAudio(int rpm, engine::AudioSource* source, float pitchRef, int minRPM,
                                     int maxRPM, float vol);
    void ProcessEngineJakeBrakeAudio(int rpm, engine::AudioSource* source, float pitchRef, int minRPM,
                                     int maxRPM, float vol) {
        ProcessEngineRetentionAudio(rpm, source, pitchRef, minRPM, maxRPM, vol);
    }
    void ProcessEngineExhaustBrakeAudio(int rpm, engine::AudioSource* loop, engine::AudioSource* end,
                                        float pitchRef, int minRPM, int maxRPM, float volLoop, float volEnd);
    void OpenReleaseValve(engine::AudioSource* end, float vol);
    void ProcessBrakeAirSound();
    void ProcessBasedVehicleSpeedAudio(int speed, engine::AudioSource* source, int minSpeed, int maxSpeed,
                                       float vol);
    void ProcessAlarmSound();
    void ProcessWaterVaporSound();

    // Dashboard stereo.
    void ProcessStereo();
    void ResumeSong(int i);
    void PlayNextSong();
    void PlayStereoSong(int i);
    void StopStereoSong();
    std::string GetCurrentTimeFormatted() const;
    void StereoManualTurnOn();
    void StereoVolumeUp();
    void StereoVolumeDown();
    void WriteStereo(StereoSaveData& record) const override;

    // Event sounds.
    void OnGearSwitched();
    void PlayStartEngineSound(int value) override;
    void PlayStopEngineSound() override;
    void PlayContactKeySound() override;
    void PlaySwitchRelationAirSound() override;
    bool IsSwitchRelationAirPlaying() const override;
    void PlayAlarmSound(AlarmType type);
    void StopAlarmSound(AlarmType type);
    void PlayCrashSound(const engine::Vector3& point, float force) override;
    void PlayBrokeGlassSound(float force) override;
    void PlayBlinkerSound(int i);
    void PlaySuspensionHitFrontSound(Side side, float force) override;
    void PlaySuspensionHitRearSound(Side side, float force) override;
    void PlayWiperSound(int i);
    void HornSwitch();
    void PlayMissedClutchSound() override;
    void PlayMissedClutchSoundFailure() override;
    void StartAxleLiftSound(int axleIndex) override;
    void StartTrailerAxleLiftSound(int axleIndex) override;
    void PlayTyreExplode(engine::Transform* wheel) override;
    void PlayTyreBreak(engine::Transform* wheel) override;
    void PlayPalancaEnganche();
    void PlayCruiseControlBip() override;
    void PlayTyreInflateSound();
    void StopTyreInflateSound() override;

    // The clip currently set on a source (null without one), for the stereo's title.
    static std::string ClipName(const engine::AudioSource* source);

  private:
    engine::Routine HornLoop();
    engine::Routine MissedClutch();
    engine::Routine MissedClutchFailure();
    engine::Routine ProcessAxleLift(int axleIndex, bool onTrailer);
    engine::Routine TyreInflate();

    engine::AudioSource* BuildEngineSource(const std::string& name, const AssetReferenceAudioClip& clip,
                                           bool loop);
    engine::AudioSource* FixedSource(const char* child, const char* group, bool cab);
    const EngineSoundSpecs* EngineSounds() const;
    Cockpit* TheCockpit() const;
    void PlaySuspensionHit(engine::AudioSource* source, float force, float threshold);
    void PlayVoice(std::array<engine::Ref<engine::AudioSource>, 4>& voices,
                   const std::vector<AssetReferenceAudioClip>& clips, float force, float pitchSpread);

    engine::EventHandle gearSwitched_;
    bool initialized_ = false;
};

}  // namespace game
