#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/data/CurveJson.h"
#include "game/data/GameDataAsset.h"

namespace game {

// Shared audio clips, by address key. A list holds variants of which one is picked at random.
class GameSounds : public GameDataAsset {
  public:
    // Money.
    AssetReferenceAudioClip spendMoney;
    AssetReferenceAudioClip winPremiumMoney;
    AssetReferenceAudioClip cashCount;

    // Air system and drivetrain.
    AssetReferenceAudioClip switchRelationAirAC;
    AssetReferenceAudioClip brakeAirMinAC;
    AssetReferenceAudioClip brakeAirMedAC;
    AssetReferenceAudioClip brakeAirMaxAC;
    AssetReferenceAudioClip axleLiftAC;
    AssetReferenceAudioClip airMachineAC;
    AssetReferenceAudioClip airMachineFinishAC;
    AssetReferenceAudioClip shiftGearAC;
    AssetReferenceAudioClip missedClutchAC;

    // Crashes.
    float soundCrashThreshold = 0;           // impacts weaker than this are ignored
    engine::AnimationCurve soundCrashCurve;  // volume by impact force
    std::vector<AssetReferenceAudioClip> crashSoundSoftAC;
    std::vector<AssetReferenceAudioClip> crashSoundMedAC;
    std::vector<AssetReferenceAudioClip> crashSoundHardAC;
    std::vector<AssetReferenceAudioClip> brokenGlassAC;

    // Cab stereo: song i is by bandName[i].
    float stereoVol = 1;
    std::vector<AssetReferenceAudioClip> stereoMusicAC;
    std::vector<std::string> bandName;

    // Truck body and alarms.
    AssetReferenceAudioClip suspensionFrontHitAC;
    AssetReferenceAudioClip suspensionRearHitAC;
    AssetReferenceAudioClip reverseBipAC;
    AssetReferenceAudioClip continuousAlarmAC;
    AssetReferenceAudioClip intermittentAlarmAC;
    std::vector<AssetReferenceAudioClip> wiperAC;

    // Tyres.
    AssetReferenceAudioClip slipTyreAsphaltAC;
    AssetReferenceAudioClip slipTyreAsphaltTrailersAC;
    AssetReferenceAudioClip slipTyreBanquinaAC;
    AssetReferenceAudioClip slipTyreTerrenoAC;
    AssetReferenceAudioClip slipTyreSoloLlantaAC;
    AssetReferenceAudioClip tyreExplodeAC;
    AssetReferenceAudioClip tyreBreakAC;

    // Others.
    AssetReferenceAudioClip windAC;
    AssetReferenceAudioClip contactKeyAC;
    std::vector<AssetReferenceAudioClip> bumpMetalAC;
    AssetReferenceAudioClip hookingAC;
    AssetReferenceAudioClip palancaEngancheAC;
    AssetReferenceAudioClip legsAC;
    AssetReferenceAudioClip repairTaller;

    HV_FIELDS(spendMoney, winPremiumMoney, cashCount, switchRelationAirAC, brakeAirMinAC, brakeAirMedAC,
              brakeAirMaxAC, axleLiftAC, airMachineAC, airMachineFinishAC, shiftGearAC, missedClutchAC,
              soundCrashThreshold, soundCrashCurve, crashSoundSoftAC, crashSoundMedAC, crashSoundHardAC,
              brokenGlassAC, stereoVol, stereoMusicAC, bandName, suspensionFrontHitAC, suspensionRearHitAC,
              reverseBipAC, continuousAlarmAC, intermittentAlarmAC, wiperAC, slipTyreAsphaltAC,
              slipTyreAsphaltTrailersAC, slipTyreBanquinaAC, slipTyreTerrenoAC, slipTyreSoloLlantaAC,
              tyreExplodeAC, tyreBreakAC, windAC, contactKeyAC, bumpMetalAC, hookingAC, palancaEngancheAC,
              legsAC, repairTaller)
};

}  // namespace game
