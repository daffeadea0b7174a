#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/data/CurveJson.h"
#include "game/data/GameDataAsset.h"

namespace game {

// The sound sets of an engine. Each set names its audio clips by address; the truck's sound
// component plays them. Rpm values are engine rpm, volumes 0..1.

// A set of one looping clip whose pitch follows the engine rpm around `rpmReference`, heard between
// `minRPM` and `maxRPM` (both 0: at every rpm).
struct EngineSoundLayer {
    AssetReferenceAudioClip clip;
    float rpmReference = 1000;
    float minRPM = 0;
    float maxRPM = 0;
    float volume = 1;
    void LoadSounds() const { clip.Load(); }
    void UnloadSounds() const { clip.Unload(); }
    HV_FIELDS(clip, rpmReference, minRPM, maxRPM, volume)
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
    AssetReferenceAudioClip loopClip;
    AssetReferenceAudioClip endClip;
    float rpmReference = 1000;
    float volume = 1;
    void LoadSounds() const {
        loopClip.Load();
        endClip.Load();
    }
    void UnloadSounds() const {
        loopClip.Unload();
        endClip.Unload();
    }
    HV_FIELDS(loopClip, endClip, rpmReference, volume)
};

// Turbo blow-off: a full and a medium release.
struct PenteNaTurbinaSound {
    AssetReferenceAudioClip fullClip;
    AssetReferenceAudioClip mediumClip;
    float volume = 1;
    void LoadSounds() const {
        fullClip.Load();
        mediumClip.Load();
    }
    void UnloadSounds() const {
        fullClip.Unload();
        mediumClip.Unload();
    }
    HV_FIELDS(fullClip, mediumClip, volume)
};

struct StartStopSound {
    AssetReferenceAudioClip startClip;
    AssetReferenceAudioClip stopClip;
    AssetReferenceAudioClip lowBatteryStartClip;
    float volume = 1;
    float startDuration = 1;  // s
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
    HV_FIELDS(startClip, stopClip, lowBatteryStartClip, volume, startDuration)
};

class EngineSoundSpecs : public GameDataAsset {
  public:
    std::string Name;
    std::vector<EngineSound> engineSound;
    std::vector<EngineSoundLoad> engineSoundLoad;
    float masterVol = 1;
    engine::AnimationCurve rpmMathcherCurve;
    std::vector<EngineBroken> engineBroken;
    EngineRetentionSound engineRetentionSound;
    EngineJakeBrakeSound engineJakeBrakeSound;
    EngineExhaustBrakeSound engineExhaustBrakeSound;
    PenteNaTurbinaSound penteNaTurbinaSound;
    StartStopSound startStopSound;

    HV_FIELDS(Name, engineSound, engineSoundLoad, masterVol, rpmMathcherCurve, engineBroken,
              engineRetentionSound, engineJakeBrakeSound, engineExhaustBrakeSound, penteNaTurbinaSound,
              startStopSound)

    // Every running layer, then the layers under load, then those of a broken engine, then the
    // single sets; UnloadSounds releases in the same order.
    void LoadSounds() const;
    void UnloadSounds() const;
};

}  // namespace game
