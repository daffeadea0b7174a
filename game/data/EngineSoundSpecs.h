#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/data/CurveJson.h"
#include "game/data/GameDataAsset.h"

namespace game {

// The sound sets of an engine. Each set names its audio clips by address; the truck's sound
// component plays them. Rpm values are engine rpm, volumes 0..1.

// A set of one looping clip whose pitch follows the engine rpm around `rpmReference`, heard from
// `minRPM`; its gain follows its place in the window `minRPM`..`maxRPM`.
struct EngineSoundLayer {
    AssetReferenceAudioClip clip;  // sound key of the looping clip
    float rpmReference = 1000;     // rpm at which the clip plays at its recorded pitch
    float minRPM = 0;              // rpm, lower end of the window
    float maxRPM = 0;              // rpm, upper end of the window
    float volume = 1;              // 0..1, the layer's peak
    // The top layer of a cross-fade: it fades in linearly over its window and stays full above it
    // (running, load and broken layers only).
    bool isAnEndingSound = false;
    void LoadSounds() const { clip.Load(); }
    void UnloadSounds() const { clip.Unload(); }
    HV_FIELDS(clip, rpmReference, minRPM, maxRPM, volume, isAnEndingSound)
};

// A running layer off load.
struct EngineSound : EngineSoundLayer {};
// A layer heard under load.
struct EngineSoundLoad : EngineSoundLayer {};
// A layer of a broken engine.
struct EngineBroken : EngineSoundLayer {};
// The off-throttle (retention) whine.
struct EngineRetentionSound : EngineSoundLayer {};
struct EngineJakeBrakeSound : EngineSoundLayer {};

struct EngineExhaustBrakeSound {
    AssetReferenceAudioClip loopClip;  // sound key of the loop while braking
    AssetReferenceAudioClip endClip;   // sound key of the release at the end
    float rpmReference = 1000;         // rpm at which the loop plays at its recorded pitch
    float minRPM = 0;                  // rpm, lower end of the window the brake is heard in
    float maxRPM = 0;                  // rpm, upper end of that window
    float volume = 1;                  // 0..1, of the loop
    float endVolume = 1;               // 0..1, of the release valve at full pressure
    void LoadSounds() const {
        loopClip.Load();
        endClip.Load();
    }
    void UnloadSounds() const {
        loopClip.Unload();
        endClip.Unload();
    }
    HV_FIELDS(loopClip, endClip, rpmReference, minRPM, maxRPM, volume, endVolume)
};

// Turbo blow-off: a full and a medium release.
struct PenteNaTurbinaSound {
    AssetReferenceAudioClip fullClip;    // sound key of the full release
    AssetReferenceAudioClip mediumClip;  // sound key of the medium release
    int eBPowerTriggerForMax = 600;      // rpm of coasting above idle past which the full release blows
    int eBPowerTriggerForMed = 250;      // rpm of coasting above idle past which any release blows
    float volume = 1;                    // 0..1
    void LoadSounds() const {
        fullClip.Load();
        mediumClip.Load();
    }
    void UnloadSounds() const {
        fullClip.Unload();
        mediumClip.Unload();
    }
    HV_FIELDS(fullClip, mediumClip, eBPowerTriggerForMax, eBPowerTriggerForMed, volume)
};

struct StartStopSound {
    AssetReferenceAudioClip startClip;            // sound key of a normal start
    AssetReferenceAudioClip stopClip;             // sound key of the engine stopping
    AssetReferenceAudioClip lowBatteryStartClip;  // sound key of a start on a weak battery
    float volume = 1;                             // 0..1
    float startDuration = 1;                      // s a start lasts
    float lowBatteryStartVolume = 1;              // 0..1, of the weak-battery start
    void LoadSounds() const {
        startClip.Load();
        stopClip.Load();
        lowBatteryStartClip.Load();
    }
    void UnloadSounds() const {
        startClip.Unload();
        stopClip.Unload();
        lowBatteryStartClip.Unload();
    }
    HV_FIELDS(startClip, stopClip, lowBatteryStartClip, volume, startDuration, lowBatteryStartVolume)
};

class EngineSoundSpecs : public GameDataAsset {
  public:
    std::string Name;                                 // display text
    std::vector<EngineSound> engineSound;             // running layers off load
    std::vector<EngineSoundLoad> engineSoundLoad;     // layers under load
    float masterVol = 1;                              // 0..1, factor of the running, load and broken layers
    engine::AnimationCurve rpmMathcherCurve;          // rpm for pitch and cross-fade over engine rpm
    std::vector<EngineBroken> engineBroken;           // layers of a broken engine
    EngineRetentionSound engineRetentionSound;        // off-throttle whine
    EngineJakeBrakeSound engineJakeBrakeSound;        // compression brake
    EngineExhaustBrakeSound engineExhaustBrakeSound;  // exhaust brake
    PenteNaTurbinaSound penteNaTurbinaSound;          // turbo blow-off
    StartStopSound startStopSound;                    // start and stop

    HV_FIELDS(Name, engineSound, engineSoundLoad, masterVol, rpmMathcherCurve, engineBroken,
              engineRetentionSound, engineJakeBrakeSound, engineExhaustBrakeSound, penteNaTurbinaSound,
              startStopSound)

    // Every running layer, then the layers under load, then those of a broken engine, then the
    // single sets; UnloadSounds releases in the same order.
    void LoadSounds() const;
    void UnloadSounds() const;
};

}  // namespace game
