#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/core/CurveJson.h"
#include "game/core/GameDataAsset.h"

namespace game {

// The sound sets of an engine. Each set names its audio clips by address; the truck's sound
// component plays them. Rpm values are engine rpm, volumes 0..1.

// One running layer: a loop whose pitch follows the rpm around `rpmReference`.
struct EngineSound {
    std::string clip;
    float rpmReference = 1000;
    float minRPM = 0;
    float maxRPM = 0;
    float volume = 1;
    HV_FIELDS(clip, rpmReference, minRPM, maxRPM, volume)
};

// A layer heard under load.
struct EngineSoundLoad {
    std::string clip;
    float rpmReference = 1000;
    float minRPM = 0;
    float maxRPM = 0;
    float volume = 1;
    HV_FIELDS(clip, rpmReference, minRPM, maxRPM, volume)
};

// A layer of a broken engine.
struct EngineBroken {
    std::string clip;
    float rpmReference = 1000;
    float volume = 1;
    HV_FIELDS(clip, rpmReference, volume)
};

// The off-throttle (retention) whine.
struct EngineRetentionSound {
    std::string clip;
    float rpmReference = 1000;
    float volume = 1;
    HV_FIELDS(clip, rpmReference, volume)
};

struct EngineJakeBrakeSound {
    std::string clip;
    float rpmReference = 1000;
    float volume = 1;
    HV_FIELDS(clip, rpmReference, volume)
};

struct EngineExhaustBrakeSound {
    std::string loopClip;
    std::string endClip;
    float rpmReference = 1000;
    float volume = 1;
    HV_FIELDS(loopClip, endClip, rpmReference, volume)
};

// Turbo blow-off: a full and a medium release.
struct PenteNaTurbinaSound {
    std::string fullClip;
    std::string mediumClip;
    float volume = 1;
    HV_FIELDS(fullClip, mediumClip, volume)
};

struct StartStopSound {
    std::string startClip;
    std::string stopClip;
    std::string lowBatteryStartClip;
    float volume = 1;
    float startDuration = 1;  // s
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
};

}  // namespace game
